// quillow: plays the game's built-in scenes, headless with snapshots or in a window.
#include <iostream>
#include <string>
#include <vector>

#include "app/QuillowProgram.h"

int main(int argc, char** argv) {
  return quillow::app::RunQuillow(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
