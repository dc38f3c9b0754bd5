#pragma once
// Draws the framework's menus into the composed frame so a still picture shows them: every
// visible menu as a dark panel at its alpha, and each visible element as its background picture
// (the picture alone: what a player sees) or, without one, as its label in the current language.
namespace quillow {

class World;

class PuzzleMenuPainter {
 public:
  PuzzleMenuPainter() = delete;

  static constexpr int LAYERORDER = 50;

  // Adds the drawing layer to the world's compositor; a second call in the same run adds nothing.
  static void Install(World& world);
};

}  // namespace quillow
