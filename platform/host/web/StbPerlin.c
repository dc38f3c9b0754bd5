/* stb's Perlin noise for the browser build: natively it comes compiled in Debian's libstb. */
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
