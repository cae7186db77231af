// The coins of a big win: they burst out from behind the win plate in
// waves, fly up and fall, bounce once where they land, lie a moment, then
// stream in a curve to the coin counter and vanish there. Each coin spins
// through the gold coin frames. A coin reaching the counter is reported, so
// the counter can pulse. Motion is stepped in the node's frame update, so the
// shower stands still with a frozen clock (dt 0). Draws only change the
// looks, so they come from the effects' random stream.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
}

class CoinShower : public engine::Node {
 public:
  /// How grand a shower is.
  struct Plan {
    int coins = 12;         ///< coins in all, shared out over the waves
    int waves = 1;          ///< bursts, `waveGap` apart
    float waveGap = 0.4f;   ///< seconds between two bursts
    float speedMin = 300.f; ///< launch speed range, points a second
    float speedMax = 520.f;
    float scaleMin = 0.7f;  ///< coin size range
    float scaleMax = 0.9f;
  };
  /// Points a second squared pulling the coins down.
  static constexpr float kGravity = 1500.f;
  /// Where the coins land, below the shower's origin (the win plate's middle).
  static constexpr float kFloorY = -185.f;

  /// Constructed, initialised, autoreleased; nullptr on failure.
  static CoinShower* createInst(const Plan& plan);

  /// The counter the coins stream to, in this node's parent's space.
  void setCounter(const engine::Vec2& p) { _counter = p; }
  /// Called each time a coin reaches the counter.
  void setOnCoinHome(std::function<void()> onHome) { _onHome = std::move(onHome); }
  int coinsHome() const { return _home; }
  int coinCount() const { return static_cast<int>(_coins.size()); }
  /// The coins that are in the air or lying, not yet home.
  int coinsOut() const;

  void update(float dt) override;

 protected:
  CoinShower() = default;
  using engine::Node::init;
  bool init(const Plan& plan);

 private:
  enum class Phase { Waiting, Flying, Lying, Streaming, Home };
  struct Coin {
    engine::Sprite* sprite = nullptr;  ///< a child of the shower
    Phase phase = Phase::Waiting;
    float start = 0.f;         ///< launch time
    engine::Vec2 pos, vel;
    bool bounced = false;
    float restUntil = 0.f;     ///< when a lying coin sets off to the counter
    engine::Vec2 from, bend;   ///< the stream's start and control point
    float streamStart = 0.f, streamTime = 0.f;
    float spin = 0.f;          ///< frames a second
    float spinPhase = 0.f;
    float scale = 1.f;
  };
  void step(Coin& coin, float dt);
  void showFrame(Coin& coin);

  std::vector<Coin> _coins;
  std::vector<engine::RefPtr<engine::SpriteFrame>> _frames;  ///< the spin, face up first
  engine::Vec2 _counter{-280.f, -245.f};
  std::function<void()> _onHome;
  float _time = 0.f;
  int _home = 0;
};
