#pragma once

// PNG data compiled into the program.
extern const unsigned char boot_splash_png[];
extern const unsigned int boot_splash_png_size;
extern const unsigned char app_icon_png[];
extern const unsigned int app_icon_png_size;
