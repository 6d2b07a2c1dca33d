#pragma once
// One screenshot size in pixels.
struct Resolution {
    int Width = 0;
    int Height = 0;
};
