// Cost of posing armatures per frame: N cannon-sized armatures (a chain of
// ten bones, every bone keyed) playing a looping movement, one update each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/SkeletonReader.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Builds the skeleton as XML text in memory, parses it once, then times only the update calls on
// armatures all created from the first entry parsed, so parsing, creation and starting the
// movement stay out of the figures.
std::string tenBoneSkeleton() {
  std::string xml = "<skeleton><armature name=\"bench\">";
  for (int i = 0; i < 10; ++i) {
    // Bone 0 gets no parent and each later bone names the one before it (b3 hangs from b2), so a
    // parent is always written ahead of its child.
    xml += "<bone name=\"b" + std::to_string(i) + "\"" +
           (i ? " parent=\"b" + std::to_string(i - 1) + "\"" : std::string()) + " y=\"10\"/>";
  }
  xml += "<movement name=\"m\" duration=\"24\" loop=\"1\" tweenEasing=\"3\">";
  for (int i = 0; i < 10; ++i) {
    xml += "<track bone=\"b" + std::to_string(i) +
           "\"><key frame=\"0\"/><key frame=\"8\" rotation=\"12\" x=\"2\"/>"
           "<key frame=\"16\" scaleX=\"1.2\" opacity=\"100\"/><key frame=\"24\"/></track>";
  }
  return xml + "</movement></armature></skeleton>";
}

void BM_ArmatureUpdate(benchmark::State& state) {
  engine::AutoreleasePool pool;
  std::string xml = tenBoneSkeleton();
  auto data = engine::readSkeleton(xml.data(), xml.size());
  std::vector<engine::RefPtr<engine::Armature>> armatures;
  for (int i = 0; i < state.range(0); ++i) {
    armatures.emplace_back(engine::Armature::createWithData(data.at(0)));
    armatures.back()->getAnimation()->play("m");
  }
  for (auto _ : state) {
    for (auto& a : armatures) a->update(1.f / 60.f);
  }
  // One item is one armature's update, so the item rates for 10, 100 and 1000 armatures can be
  // compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArmatureUpdate)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
