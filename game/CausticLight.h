// The caustic light of a sea floor: one repeating picture of light lines laid
// over the floor in tiles, added onto what is beneath it, drifting slowly and
// wrapping so that it never runs out. It fades with the floor it belongs to
// and runs on the clock it is handed (it freezes with the sea).
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "game/NodeClock.h"

class CausticLight : public ClockSharing<engine::Node> {
 public:
  /// Tiles across and up: enough to cover the 960 x 540 floor wherever the
  /// drift stands, with one picture to spare each way.
  static constexpr int kColumns = 3;
  static constexpr int kRows = 4;

  /// Light from `image` (a picture that repeats both ways) covering an area
  /// of `area`, drifting by `drift` points a second; nullptr without the picture.
  static CausticLight* createInst(const std::string& image, const engine::Size& area, const engine::Vec2& drift);
  ~CausticLight() override;

  using engine::Node::init;
  virtual bool init(const std::string& image, const engine::Size& area, const engine::Vec2& drift);

  /// Where the tiles start: x in (-tile width, 0], y in (-tile height, 0].
  const engine::Vec2& getOffset() const { return _offset; }
  const engine::Size& getTileSize() const { return _tile; }

  void onEnter() override;
  void onExit() override;
  /// Moves the light on by the drift, wrapping by one picture.
  void update(float dt) override;

 private:
  CausticLight() = default;
  void placeTiles();

  engine::Vec2 _drift;
  engine::Vec2 _offset;
  engine::Size _tile;
};
