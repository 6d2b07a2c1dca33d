// Node 20's fetch cannot load a local file path, and emscripten 3.1.6 tries it first for the .wasm when
// fetch exists: hidden here, the runner reads its .wasm from the file system.
var fetch = undefined;
