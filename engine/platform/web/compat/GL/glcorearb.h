// The GL backend's header on the web: WebGL 2 is OpenGL ES 3.0, which declares every entry point and
// constant the backend uses. Only on the include path of the WebAssembly build.
#pragma once
#include <GLES3/gl3.h>
