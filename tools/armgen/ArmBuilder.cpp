// Skeleton text writer and file output of one armature.
#include "tools/armgen/ArmBuilder.h"

#include "tools/sheetpack/SheetPacker.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace armgen {

namespace {

// Turns an armature into skeleton XML and writes it beside the packed sheet of its display
// pictures. writeArmature gathers the displays of all bones, packs and writes the sheet, then
// writes the text that skeletonText builds by walking bones first and movements second. Numbers
// pass through one formatter that keeps six significant digits, so 1.0 prints as 1 and 1234567 as
// 1.23457e+06. The key helpers fill the movement tables that end up in this text.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string attr(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

}  // namespace

Key at(int frame) {
  Key k;
  k.frame = frame;
  return k;
}

// Sets both coordinates and returns the same key, so calls can be chained. The key must be a named
// variable, since the result of at() cannot bind to a non-const reference.
Key& move(Key& k, double x, double y) {
  k.x = x;
  k.y = y;
  return k;
}

std::string skeletonText(const Armature& arm) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skeleton version=\"1\">\n";
  o << "  <armature" << attr("name", arm.name) << attr("frameRate", num(arm.frameRate)) << ">\n";
  for (const Bone& b : arm.bones) {
    o << "    <bone" << attr("name", b.name);
    if (!b.parent.empty()) o << attr("parent", b.parent);
    o << attr("x", num(b.x)) << attr("y", num(b.y));
    // Rest values are left out when they equal the Bone defaults; a display of -1 differs from 0
    // and is written.
    if (b.rotation != 0) o << attr("rotation", num(b.rotation));
    if (b.scaleX != 1) o << attr("scaleX", num(b.scaleX));
    if (b.scaleY != 1) o << attr("scaleY", num(b.scaleY));
    if (b.opacity != 255) o << attr("opacity", num(b.opacity));
    o << attr("z", num(b.z));
    if (b.display != 0) o << attr("display", num(b.display));
    o << ">\n";
    for (const Display& d : b.displays) {
      double ax = d.image.width > 0 ? d.pivotX / d.image.width : 0.5;
      // The pivot counts down from the top edge while the anchor counts up from the bottom, hence
      // the flip: pivot (10, 5) in a 40x20 image gives 0.25 and 0.75. An empty image falls back to
      // the centre instead of dividing by zero.
      double ay = d.image.height > 0 ? 1.0 - d.pivotY / d.image.height : 0.5;
      o << "      <display" << attr("frame", d.frame) << attr("anchorX", num(ax))
        << attr("anchorY", num(ay)) << "/>\n";
    }
    o << "    </bone>\n";
  }
  for (const Movement& m : arm.movements) {
    o << "    <movement" << attr("name", m.name) << attr("duration", num(m.duration))
      << attr("loop", m.loop ? "1" : "0") << attr("durationTo", num(m.durationTo))
      << attr("tweenEasing", num(m.easing)) << ">\n";
    for (const Track& t : m.tracks) {
      o << "      <track" << attr("bone", t.bone) << ">\n";
      for (const Key& k : t.keys) {
        o << "        <key" << attr("frame", num(k.frame));
        // Tests whether the value is set, not whether it is nonzero, so an explicit 0 is still
        // written.
        if (k.x) o << attr("x", num(*k.x));
        if (k.y) o << attr("y", num(*k.y));
        if (k.rotation) o << attr("rotation", num(*k.rotation));
        if (k.scaleX) o << attr("scaleX", num(*k.scaleX));
        if (k.scaleY) o << attr("scaleY", num(*k.scaleY));
        if (k.opacity) o << attr("opacity", num(*k.opacity));
        if (k.display) o << attr("display", num(*k.display));
        if (k.easing) o << attr("tweenEasing", num(*k.easing));
        o << "/>\n";
      }
      o << "      </track>\n";
    }
    o << "    </movement>\n";
  }
  o << "  </armature>\n</skeleton>\n";
  return o.str();
}

bool writeArmature(const Armature& arm, const std::string& dir, std::string* error) {
  std::vector<sheetpack::Frame> frames;
  for (const Bone& b : arm.bones)
    for (const Display& d : b.displays) frames.push_back({d.frame, d.image});
  sheetpack::Sheet sheet;
  std::string packError;
  // Packing comes before any output, so a failure here leaves no file of this armature written.
  if (!sheetpack::packFrames(frames, {}, sheet, &packError)) {
    if (error) *error = arm.name + ": " + packError;
    return false;
  }
  std::string base = dir + "/" + arm.name;
  if (!sheetpack::writeSheet(sheet, base + ".plist", base + ".png")) {
    if (error) *error = "cannot write " + base;
    return false;
  }
  std::ofstream xml(base + ".xml", std::ios::binary | std::ios::trunc);
  xml << skeletonText(arm);
  // A failed open also shows up here, because writing to a failed stream leaves it failed. The
  // sheet files are already on disk by then.
  if (!xml) {
    if (error) *error = "cannot write " + base + ".xml";
    return false;
  }
  return true;
}

}  // namespace armgen
