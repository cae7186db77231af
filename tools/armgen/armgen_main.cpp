// armgen: draws the game's armatures (cannons, side cannon, muzzle flash,
// target marker, guide hand) from assets/ui-art/armatures.json and writes
// "gres/armature/<name>.png", ".plist" and ".xml" into the resource tree.
//   armgen DESCRIPTION.json RES_DIR [STAMP_FILE]
#include "tools/armgen/Cannons.h"
#include "tools/armgen/Markers.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Falls back when the key is missing or holds another type, so a wrong type is never reported. The
// value passed in must be an object, as FindMember requires; the callers here check that first.
std::string text(const rapidjson::Value& o, const char* key, const std::string& fallback) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

double number(const rapidjson::Value& o, const char* key, double fallback) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

bool flag(const rapidjson::Value& o, const char* key) {
  auto it = o.FindMember(key);
  return it != o.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

// The fallback replaces only a missing or non-string value. A string that is there goes to
// uikit::hex as it stands.
uikit::Rgb colour(const rapidjson::Value& o, const char* key, const char* fallback) {
  return uikit::hex(text(o, key, fallback));
}

armgen::CannonLook cannonLook(const rapidjson::Value& o) {
  armgen::CannonLook l;
  l.name = text(o, "name", "cannon");
  // Passing the field itself keeps the default in CannonLook as the single source; length and
  // width do the same.
  l.style = text(o, "style", l.style);
  // Needs exactly two strings, base colour then outline. Otherwise the whole pair is replaced,
  // never just one half.
  auto t = o.FindMember("tone");
  if (t != o.MemberEnd() && t->value.IsArray() && t->value.Size() == 2 && t->value[0].IsString() &&
      t->value[1].IsString())
    l.tone = uikit::tone(t->value[0].GetString(), t->value[1].GetString());
  else
    l.tone = uikit::tone("#2a8cff", "#0b2a66");
  l.trim = colour(o, "trim", "#ffc21a");
  // The cast drops fractions, so 2.9 gives 2 barrels.
  l.barrels = static_cast<int>(number(o, "barrels", 1));
  l.length = number(o, "length", l.length);
  l.width = number(o, "width", l.width);
  l.fins = flag(o, "fins");
  l.spikes = flag(o, "spikes");
  l.crown = flag(o, "crown");
  // The drawing code counts on 0..1: a power of 3 becomes 1, which gives the flash 4 + 4 = 8 rays.
  l.power = std::clamp(number(o, "power", 0), 0.0, 1.0);
  return l;
}

// Returns a reference, so the empty object is static to outlive the call. With it each lookup
// takes its fallback, which lets a description leave a section out.
const rapidjson::Value& section(const rapidjson::Document& doc, const char* key) {
  static const rapidjson::Value empty(rapidjson::kObjectType);
  auto it = doc.FindMember(key);
  return it != doc.MemberEnd() && it->value.IsObject() ? it->value : empty;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: armgen DESCRIPTION.json RES_DIR [STAMP]\n");
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string body = ss.str();
  rapidjson::Document doc;
  doc.Parse(body.c_str(), body.size());
  // A file that did not open shows in f, an empty one as a parse error. The root must be an object
  // before FindMember may be used on it.
  if (!f || doc.HasParseError() || !doc.IsObject()) {
    std::fprintf(stderr, "armgen: cannot read a JSON object from %s\n", argv[1]);
    return 1;
  }
  std::vector<armgen::Armature> armatures;
  auto cannons = doc.FindMember("cannons");
  if (cannons != doc.MemberEnd() && cannons->value.IsArray())
    for (const auto& o : cannons->value.GetArray())
      if (o.IsObject()) armatures.push_back(armgen::buildCannon(cannonLook(o)));

  const rapidjson::Value& m = section(doc, "muzzle");
  // The values are matched to the fields by position. Reordering the colours in the struct would
  // still compile but swap them here.
  armgen::MuzzleLook muzzle{text(m, "name", "muzzle"), colour(m, "core", "#fffbe0"),
                            colour(m, "flame", "#ffb81c"), colour(m, "edge", "#ff5a1f")};
  armatures.push_back(armgen::buildMuzzle(muzzle));
  const rapidjson::Value& t = section(doc, "target");
  armgen::TargetLook target{text(t, "name", "target_2"), text(t, "movement", "target_3"),
                            colour(t, "ring", "#ff4455"), colour(t, "outline", "#5a0612"),
                            colour(t, "inner", "#ffe14a")};
  armatures.push_back(armgen::buildTarget(target));
  const rapidjson::Value& g = section(doc, "finger");
  armgen::FingerLook finger{text(g, "name", "finger"), colour(g, "glove", "#ffffff"),
                            colour(g, "outline", "#0b2a66"), colour(g, "cuff", "#2a8cff"),
                            colour(g, "ring", "#ffe14a")};
  armatures.push_back(armgen::buildFinger(finger));

  std::string dir = std::string(argv[2]) + "/gres/armature";
  if (!uikit::makeDirs(dir)) {
    std::fprintf(stderr, "armgen: cannot create %s\n", dir.c_str());
    return 1;
  }
  // Stops at the first failure; armatures written before it stay on disk.
  for (const armgen::Armature& a : armatures) {
    std::string error;
    if (!armgen::writeArmature(a, dir, &error)) {
      std::fprintf(stderr, "armgen: %s\n", error.c_str());
      return 1;
    }
  }
  // Reached only after each armature was written, so a failed run does not touch the stamp.
  if (argc > 3) std::ofstream(argv[3], std::ios::trunc) << "armgen\n";
  return 0;
}
