// The busy sea the frame benchmarks draw: the play scene kept full through
// its own entry points, shoals handed out until `fish` swim and extra shots
// from the cannon at `target` until `bullets` fly (their nets and the coins
// they win fly too). The desktop's bench/play_frame_bench and the browser
// build's benchmark mode fill the same sea, so their frame times compare.
#pragma once

#include <cstddef>

class Fish;
class FormMap;

namespace app {

constexpr std::size_t kBusySeaFish = 60;
constexpr std::size_t kBusySeaBullets = 30;

/// Tops the sea up for the next frame; no shots without a swimming `target`.
void keepSeaBusy(FormMap& form, const Fish* target, std::size_t fish = kBusySeaFish,
                 std::size_t bullets = kBusySeaBullets);

}  // namespace app
