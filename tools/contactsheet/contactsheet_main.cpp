// contactsheet: one PNG showing the generated art at a glance — the first
// frame of every numbered animation over sea water, every sheet, and the
// full-screen pictures under gres/.
//   contactsheet RES_DIR OUT.png [--strip PREFIX]... [--cell PIXELS] [--strips-only] [--boxes]
//                [--only PREFIX]...   (the grid holds only frames starting with a PREFIX)
//   contactsheet --picture OUT.png PICTURE.jpg   (one picture converted to PNG)
//   contactsheet --mock RES_DIR OUT.png   (the four sea floors with art at true scale)
// With --strip, all frames of the animations starting with PREFIX are drawn
// in a row as well, to check the motion frame by frame; --boxes outlines
// each frame's canvas, so art that runs into an edge shows at once.
#include "engine/render/PropertyList.h"
#include "tools/sheetpack/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses every property list below the resource folder into a map from frame name to FrameRef,
// then draws those frames with cairo through drawFrame, which takes its sheets from the shared
// cache g_sheets. Converting a single picture leaves before any of this, while the mock scenes and
// the grid share the loading. The grid picture is measured section by section before its surface
// is made, because a cairo surface has a fixed size; the sums there and the steps of the drawing
// loops must therefore agree. The option loop sets g_maxScale and g_boxes, which drawFrame reads.
// releaseCaches comes last, after the contexts and surfaces are gone.
struct FrameRef {
  std::string sheetPng;
  engine::Rect rect;      ///< in the sheet, top-left origin
  engine::Rect colour;    ///< trimmed part inside the source picture
  // Size of the untrimmed picture. Fitting and anchors go by it, so the frames of one animation
  // stay in place however each was trimmed.
  engine::Size source;
};

// Sheet path -> surface, owned here until releaseCaches; callers must not destroy what
// sheetSurface returns.
std::map<std::string, cairo_surface_t*> g_sheets;
double g_maxScale = 1.0;  // strips may enlarge frames to show details
bool g_boxes = false;     // outline every frame's full canvas (to spot art cut at an edge)

cairo_surface_t* sheetSurface(const std::string& path) {
  auto it = g_sheets.find(path);
  if (it != g_sheets.end()) return it->second;
  // cairo returns a surface in an error state, not null, when the file cannot be read. That
  // surface is cached as well, so a missing sheet is tried once, and callers have to check the
  // status.
  return g_sheets[path] = cairo_image_surface_create_from_png(path.c_str());
}

/// Frees the loaded sheets, cairo's font cache and fontconfig, so that leak
/// checkers see a clean exit.
void releaseCaches() {
  // The order matters: cairo's static data may only be reset when no surface is in use any more,
  // and cairo's font cache holds fontconfig objects, so FcFini follows it.
  for (auto& s : g_sheets) cairo_surface_destroy(s.second);
  g_sheets.clear();
  cairo_debug_reset_static_data();
  FcFini();
}

/// Full-screen pictures (JPEG or PNG) decoded with SDL_image into a cairo surface.
cairo_surface_t* loadPicture(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  // ARGB8888 and cairo's RGB24 both keep a pixel in 32 bits with the colours in the same places,
  // and cairo ignores the top byte, so rows can be copied as they are.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the result is checked, so that a failed conversion does not leak it.
  SDL_FreeSurface(raw);
  if (!argb) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, argb->w, argb->h);
  // cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
  // otherwise it may work with stale contents.
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Copied row by row because SDL and cairo may pad their rows differently.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(dst + y * stride, static_cast<unsigned char*>(argb->pixels) + y * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  cairo_surface_mark_dirty(s);
  SDL_FreeSurface(argb);
  return s;
}

// Looks at this one folder without going deeper; a folder that cannot be opened gives an empty
// list.
std::vector<std::string> listPictures(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() > 4 && (n.substr(n.size() - 4) == ".jpg" || n.substr(n.size() - 4) == ".png"))
      out.push_back(dir + "/" + n);
  }
  closedir(d);
  // readdir returns names in no fixed order; sorting keeps the layout the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// Appends to `out` and calls itself for subfolders.
void listPlists(const std::string& dir, std::vector<std::string>& out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string p = dir + "/" + n;
    // A name without a dot is taken for a folder. If it is a plain file, opendir fails and the
    // call returns without adding anything.
    if (n.size() > 6 && n.substr(n.size() - 6) == ".plist") out.push_back(p);
    else if (n.find('.') == std::string::npos) listPlists(p, out);
  }
  closedir(d);
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

/// Draws one frame with its untrimmed box fitted into the cell.
void drawFrame(cairo_t* cr, const FrameRef& f, double x, double y, double w, double h) {
  cairo_surface_t* s = sheetSurface(f.sheetPng);
  // A sheet that did not load leaves its cell empty instead of stopping the whole picture.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return;
  // The smallest factor wins, which keeps the proportions. A 300 x 200 source in a 142 x 142 cell
  // gets 0.473 and is drawn about 142 x 95, moved down by about 24 to sit in the middle. With
  // g_maxScale at 1 small art is not enlarged.
  double scale = std::min({w / f.source.width, h / f.source.height, g_maxScale});
  cairo_save(cr);
  cairo_translate(cr, x + (w - f.source.width * scale) / 2, y + (h - f.source.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  if (g_boxes) {
    // Drawn before the clip below, which would cut off the parts of the outline outside the
    // trimmed area.
    cairo_rectangle(cr, 0, 0, f.source.width, f.source.height);
    cairo_set_source_rgba(cr, 1, 1, 0.3, 0.8);
    // Divided by the scale so that the line comes out one pixel wide at any frame size.
    cairo_set_line_width(cr, 1 / scale);
    cairo_stroke(cr);
  }
  // Without this clip the neighbouring frames on the sheet would show around the wanted one.
  cairo_rectangle(cr, f.colour.origin.x, f.colour.origin.y, f.rect.size.width, f.rect.size.height);
  cairo_clip(cr);
  // Shifts the whole sheet so that the frame lands on its trimmed place. With the frame at (200,
  // 50) in the sheet and (10, 5) in the source, the sheet moves by (-190, -45).
  cairo_set_source_surface(cr, s, f.colour.origin.x - f.rect.origin.x,
                           f.colour.origin.y - f.rect.origin.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

/// Draws a frame with its anchor at (x, y) in game points (y up) of a 960 x 540 scene.
void putFrame(cairo_t* cr, std::map<std::string, FrameRef>& frames, const std::string& name,
              double x, double y, double anchorX, double anchorY) {
  auto it = frames.find(name);
  if (it == frames.end()) return;
  const engine::Size& s = it->second.source;
  // Turns y-up game points into cairo's y-down ones. A 100 x 40 frame anchored at its middle at
  // (480, 26) gets its left edge at 430 and its top at 540 - 26 - 20 = 494. The cell equals the
  // source size, so the frame is drawn at true scale.
  drawFrame(cr, it->second, x - s.width * anchorX, 540 - y - s.height * (1 - anchorY), s.width,
            s.height);
}

/// Text of attribute `key` in the XML element starting at `from`.
std::string attribute(const std::string& xml, size_t from, const std::string& key) {
  // Limits the search to this element, so that a missing attribute is not picked up from a later
  // one.
  size_t end = xml.find('>', from);
  // The leading space makes the whole name match: looking for "x" does not stop at a longer name
  // that ends in x.
  size_t at = xml.find(" " + key + "=\"", from);
  if (at == std::string::npos || at > end) return "";
  // The 3 stands for the space, the equals sign and the opening quote.
  at += key.size() + 3;
  return xml.substr(at, xml.find('"', at) - at);
}

/// An armature's bones at rest (no rotation or scale at rest): each bone's
/// first display placed at the sum of its own and its parents' offsets.
void putArmatureAtRest(cairo_t* cr, std::map<std::string, FrameRef>& frames,
                       const std::string& xmlPath, double x, double y) {
  std::vector<uint8_t> bytes = readFile(xmlPath);
  std::string xml(bytes.begin(), bytes.end());
  // x and y are offsets from the parent bone, ax and ay the anchor of the picture, and z the
  // drawing order.
  struct Bone { std::string parent, frame; double x, y, ax, ay; int z; };
  std::map<std::string, Bone> bones;
  for (size_t at = xml.find("<bone "); at != std::string::npos; at = xml.find("<bone ", at + 1)) {
    size_t display = xml.find("<display ", at);
    // A bone whose display is -1 shows nothing at rest and is not stored.
    if (display == std::string::npos || attribute(xml, at, "display") == "-1") continue;
    Bone b{attribute(xml, at, "parent"), attribute(xml, display, "frame"),
           std::atof(attribute(xml, at, "x").c_str()), std::atof(attribute(xml, at, "y").c_str()),
           std::atof(attribute(xml, display, "anchorX").c_str()),
           std::atof(attribute(xml, display, "anchorY").c_str()),
           std::atoi(attribute(xml, at, "z").c_str())};
    bones[attribute(xml, at, "name")] = b;
  }
  // The pointers stay valid because the map is complete by now and its entries do not move.
  std::vector<std::pair<int, const Bone*>> order;
  for (const auto& b : bones) order.emplace_back(b.second.z, &b.second);
  // Lower z is drawn first and so lies underneath. Bones of equal z come in no promised order.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& o : order) {
    double bx = x, by = y;
    // Climbs from the bone to its root, which is reached when the parent's name is not in the map.
    // A bone at (0, 30) under a parent at (5, 10), with the armature at (480, 4), ends up at (485,
    // 44). Parents must not form a loop, or the climb would not end.
    for (const Bone* b = o.second; b; ) {
      bx += b->x;
      by += b->y;
      auto parent = bones.find(b->parent);
      b = parent == bones.end() ? nullptr : &parent->second;
    }
    putFrame(cr, frames, o.second->frame, bx, by, o.second->ax, o.second->ay);
  }
}

void waterBackground(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.55, 0.85);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.02, 0.2, 0.45);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(p);
}

// (x, y) is the left end of the text's baseline, not its top corner, so callers give a y below the
// art.
void label(cairo_t* cr, const std::string& text, double x, double y, double size) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

const char* const kUsage =
    "usage: contactsheet RES_DIR OUT.png [options]   the generated art at a glance\n"
    "       contactsheet --picture OUT.png PICTURE    one JPEG or PNG picture converted to PNG\n"
    "       contactsheet --mock RES_DIR OUT.png       the four sea floors with art at true scale\n"
    "  --strip PREFIX   also draw every frame of the animations starting with PREFIX in a row (repeatable)\n"
    "  --cell PIXELS    the size of a grid cell (default 150, at least 40)\n"
    "  --strips-only    only the strips, drawn up to four times larger\n"
    "  --boxes          outline each frame's canvas, so art that runs into an edge shows\n"
    "  --only PREFIX    the grid holds only frames starting with PREFIX (repeatable)\n";

int main(int argc, char** argv) {
  // Looked for before anything else, so help works at any position and with otherwise incomplete
  // arguments.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  const bool converting = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  const bool mocking = argc > 1 && std::strcmp(argv[1], "--mock") == 0;
  // The two flagged modes take exactly three arguments and no options; the plain call needs at
  // least two.
  if (argc < 3 || ((converting || mocking) && argc != 4)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // In mock mode these briefly hold the flag and the resource folder; both are set anew further
  // down.
  std::string res = argv[1], out = argv[2];
  if (converting) {
    // Converts one picture (JPEG or PNG) into a PNG, for viewers that only read PNG.
    cairo_surface_t* pic = loadPicture(argv[3]);
    bool ok = pic && cairo_surface_write_to_png(pic, out.c_str()) == CAIRO_STATUS_SUCCESS;
    if (pic) cairo_surface_destroy(pic);
    return ok ? 0 : 1;
  }
  std::vector<std::string> strips, only;
  // Smaller values are raised to 40, and so is text that is no number, since atoi reads it as 0.
  double cell = 150;
  bool stripsOnly = false;
  for (int i = mocking ? 4 : 3; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but stands last matches none of these branches and is reported
    // as unknown.
    if (a == "--strip" && i + 1 < argc) strips.push_back(argv[++i]);
    else if (a == "--cell" && i + 1 < argc) cell = std::max(40, std::atoi(argv[++i]));
    else if (a == "--strips-only") stripsOnly = true, g_maxScale = 4.0;
    else if (a == "--boxes") g_boxes = true;
    else if (a == "--only" && i + 1 < argc) only.push_back(argv[++i]);
    else {
      std::fprintf(stderr, "contactsheet: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }

  bool mock = false;
  if (mocking) {
    // A play-scene look-alike at true scale: sea floor, fish, bullets, a net, coins.
    mock = true;
    res = argv[2];
    out = argv[3];
  }
  std::vector<std::string> plists;
  listPlists(res, plists);
  std::sort(plists.begin(), plists.end());
  std::map<std::string, FrameRef> frames;
  std::vector<std::pair<std::string, std::string>> sheets;  // plist, png
  for (const std::string& pl : plists) {
    engine::PlistValue root = engine::parsePropertyList(readFile(pl));
    const engine::PlistValue* list = root.find("frames");
    const engine::PlistValue* meta = root.find("metadata");
    // A property list without both parts does not describe a sheet and is passed over.
    if (!list || !meta) continue;
    // The texture name is relative to the list's own folder: "res/gres/a.plist" naming "a.png"
    // gives "res/gres/a.png".
    std::string png = pl.substr(0, pl.find_last_of('/') + 1) + meta->getString("textureFileName");
    sheets.emplace_back(pl, png);
    for (const auto& e : list->dict) {
      FrameRef f{png, engine::parsePlistRect(e.second.getString("frame")),
                 engine::parsePlistRect(e.second.getString("sourceColorRect")),
                 engine::parsePlistSize(e.second.getString("sourceSize"))};
      // Frame names share one map, so if two lists hold the same name, the one later in sorted
      // order wins.
      frames[e.first] = f;
    }
  }
  if (mock) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
    cairo_t* cr = cairo_create(surf);
    for (int m = 0; m < 4; ++m) {
      cairo_save(cr);
      // Lays the four scenes out two by two: scene 3 starts at (960, 540).
      cairo_translate(cr, (m % 2) * 960, (m / 2) * 540);
      // Keeps art that sticks out of one scene from spilling into the next.
      cairo_rectangle(cr, 0, 0, 960, 540);
      cairo_clip(cr);
      cairo_surface_t* bg = loadPicture(res + "/gres/map_bg_" + std::to_string(m) + ".jpg");
      if (bg) {
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(bg);
      }
      // The position is that of the frame's middle in y-up game points; the angle is in degrees,
      // clockwise on the picture.
      struct Put { const char* frame; double x, y, angle; bool mirror; };
      const Put puts[] = {
          {"fish_1_03.png", 120, 120, 0, true}, {"fish_1_05.png", 160, 150, 0, true},
          {"fish_2_02.png", 700, 420, 10, false}, {"fish_3_04.png", 300, 300, 0, true},
          {"fish_4_02.png", 820, 200, 0, false}, {"fish_5_01.png", 560, 160, -8, false},
          {"fish_6_03.png", 420, 100, 0, false}, {"fish_7_02.png", 180, 400, 0, true},
          {"fish_8_04.png", 650, 300, 15, false}, {"fish_9_01.png", 820, 90, 0, false},
          {"fish_10_01.png", 360 + m * 60.0, 230, 0, m % 2 == 0},
          {"fish_11_01.png", 600, 380, 0, false}, {"fish_12_01.png", 120, 250, 0, true},
          {"fish_13_01.png", 700, 130, 0, false}, {"fish_14_02.png", 430, 420, 0, true},
          {"net_3.png", 300, 300, 0, false}, {"fish_3_catch_02.png", 330, 290, 0, true},
          {"bullet_3.png", 470, 120, 30, false}, {"bullet_5.png", 520, 200, -20, false},
          {"coin_gold_01.png", 250, 470, 0, false}, {"coin_gold_03.png", 290, 480, 0, false},
          {"coin_silver_02.png", 330, 465, 0, false}, {"conn_circle_02.png", 800, 470, 0, false},
          {"conn_line_h_01.png", 700, 470, 0, false}};
      // The cannons stand where the play scene puts them, so that props
      // growing out of their seats show.
      putFrame(cr, frames, "cannon_seat.png", 480, 26, 0.5, 0.5);
      // 345 and 615 lie 135 to either side of the main cannon at 480. Each seat goes down first so
      // that its cannon stands on it.
      for (double x : {345.0, 615.0}) {
        putFrame(cr, frames, "side_seat.png", x, 18, 0.5, 0.5);
        putArmatureAtRest(cr, frames, res + "/gres/armature/side_cannon.xml", x, 4);
      }
      // Scenes 0 to 3 show cannons 1, 3, 5 and 7.
      putArmatureAtRest(cr, frames, res + "/gres/armature/cannon_" + std::to_string(m * 2 + 1) + ".xml",
                        480, 4);
      for (const Put& p : puts) {
        auto it = frames.find(p.frame);
        if (it == frames.end()) continue;
        const FrameRef& f = it->second;
        cairo_save(cr);
        // cairo applies the last transform to the picture first: the frame is centred on the
        // origin, mirrored, turned about its middle and only then moved into place.
        cairo_translate(cr, p.x, 540 - p.y);
        cairo_rotate(cr, p.angle * M_PI / 180);
        if (p.mirror) cairo_scale(cr, -1, 1);
        drawFrame(cr, f, -f.source.width / 2, -f.source.height / 2, f.source.width,
                  f.source.height);
        cairo_restore(cr);
      }
      cairo_restore(cr);
    }
    bool ok = cairo_surface_write_to_png(surf, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    releaseCaches();
    return ok ? 0 : 1;
  }
  // Animations: names ending in _NN.png grouped by what comes before.
  std::map<std::string, std::vector<std::string>> anims;
  std::vector<std::string> singles;
  // The map walks the names in order, so the frames of a group arrive sorted by number and front()
  // is the first of them.
  for (const auto& f : frames) {
    const std::string& n = f.first;
    size_t us = n.rfind('_');
    // "_NN.png" has 7 characters. In "fish_1_03.png" the last underscore is at 6 and 13 - 6 = 7,
    // so the frame joins the group "fish_1_". "bullet_3.png" has only 6 characters from there on
    // and stays a single frame.
    bool numbered = n.size() > 7 && us != std::string::npos && n.size() - us == 7 &&
                    std::isdigit(static_cast<unsigned char>(n[us + 1])) &&
                    std::isdigit(static_cast<unsigned char>(n[us + 2]));
    if (numbered) anims[n.substr(0, us + 1)].push_back(n);
    else singles.push_back(n);
  }

  if (!only.empty()) {
    // Only the named frames and animations in the grid, without sheets and pictures.
    auto wanted = [&](const std::string& n) {
      // Animations are tested by group name: "fish_1_" leaves "fish_10_" out, "fish_1" takes both,
      // and "fish_1_03" matches no animation because it is longer than the group's name.
      for (const auto& o : only)
        if (n.compare(0, o.size(), o) == 0) return true;
      return false;
    };
    for (auto it = anims.begin(); it != anims.end();) it = wanted(it->first) ? std::next(it) : anims.erase(it);
    singles.erase(std::remove_if(singles.begin(), singles.end(), [&](const std::string& n) { return !wanted(n); }),
                  singles.end());
    sheets.clear();
  }
  // Built from the filtered groups, so `--only` limits the strips as well. An animation that
  // matches two strip prefixes gets two rows.
  std::vector<std::pair<std::string, std::vector<std::string>>> stripRows;
  for (const auto& prefix : strips)
    for (const auto& a : anims)
      if (a.first.compare(0, prefix.size(), prefix) == 0) stripRows.push_back(a);
  // With strips alone the picture grows until the longest row fits at full cell size: 20 frames of
  // 150 make it 3000 wide.
  double W = 2000;
  if (stripsOnly)
    for (const auto& row : stripRows) W = std::max(W, cell * row.second.size());
  int perRow = static_cast<int>(W / cell);
  size_t cells = stripsOnly ? 0 : anims.size() + singles.size();
  // Each row has 20 extra for its label, and the headline takes 40. At the default cell of 150
  // there are 13 to a row, so 30 cells need 3 rows: 3 * 170 + 40 = 550.
  double gridH = std::ceil(cells / static_cast<double>(perRow)) * (cell + 20) + 40;
  double stripH = stripRows.size() * (cell + 20);
  double sheetH = 0;
  {
    // A dry run of the sheet loop further down, with the same width of 500 and row height of 520.
    // Change both together, or the sections overlap or run off the picture.
    double x = 0, rowH = 0;
    for (const auto& s : sheets) {
      (void)s;
      if (stripsOnly) break;
      if (x + 500 > W) { sheetH += rowH; x = 0; rowH = 0; }
      x += 500;
      rowH = 520;
    }
    sheetH += rowH;
  }
  std::vector<std::string> pictures =
      stripsOnly || !only.empty() ? std::vector<std::string>() : listPictures(res + "/gres");
  double pictureH = std::ceil(pictures.size() / 4.0) * 300;
  // The spare 60 also covers the 10 extra that the drawing adds after the last row of sheets.
  int H = static_cast<int>(gridH + stripH + sheetH + pictureH + 60);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(W), H);
  cairo_t* cr = cairo_create(surf);
  waterBackground(cr, W, H);
  label(cr, "animations (first frame) and single frames", 10, 26, 20);
  // Runs on from the animations to the single frames, so that both share one grid.
  int i = 0;
  auto cellAt = [&](int k, double& x, double& y) {
    // With 13 to a row and cells of 150, cell 15 is column 2 of row 1, at x = 300 and y = 40 + 170
    // = 210.
    x = (k % perRow) * cell;
    y = 40 + (k / perRow) * (cell + 20);
  };
  for (const auto& a : anims) {
    if (stripsOnly) break;
    double x, y;
    cellAt(i++, x, y);
    drawFrame(cr, frames[a.second.front()], x + 4, y, cell - 8, cell - 8);
    label(cr, a.first + "  x" + std::to_string(a.second.size()), x + 4, y + cell + 8, 11);
  }
  for (const auto& n : singles) {
    if (stripsOnly) break;
    double x, y;
    cellAt(i++, x, y);
    drawFrame(cr, frames[n], x + 4, y, cell - 8, cell - 8);
    label(cr, n, x + 4, y + cell + 8, 11);
  }
  double y = gridH;
  for (const auto& row : stripRows) {
    // A row too long for the picture is squeezed instead of wrapped: 20 frames across 2000 get 100
    // each, and drawFrame keeps their proportions.
    double w = std::min(cell, W / row.second.size());
    for (size_t k = 0; k < row.second.size(); ++k)
      drawFrame(cr, frames[row.second[k]], k * w, y, w - 2, cell);
    label(cr, row.first, 4, y + cell + 14, 12);
    y += cell + 20;
  }
  double x = 0;
  for (const auto& s : sheets) {
    if (stripsOnly) break;
    if (x + 500 > W) { x = 0; y += 520; }
    cairo_surface_t* img = sheetSurface(s.second);
    // A sheet that did not load keeps its place, so the layout still matches the measured height.
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // The longer side becomes 480, for small sheets too: 1024 x 512 is drawn 480 x 240.
      double sc = std::min(480 / iw, 480 / ih);
      cairo_save(cr);
      // Darkens the water behind the sheet, so that its bounds show through the clear parts.
      cairo_rectangle(cr, x + 8, y + 8, iw * sc, ih * sc);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
      cairo_fill(cr);
      cairo_translate(cr, x + 8, y + 8);
      cairo_scale(cr, sc, sc);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      std::string n = s.first.substr(res.size() + 1);
      label(cr, n + "  " + std::to_string(static_cast<int>(iw)) + "x" +
                    std::to_string(static_cast<int>(ih)), x + 8, y + 505, 13);
    }
    x += 500;
  }
  // Steps past the last row of sheets, which the loop leaves `y` at the top of.
  y += sheets.empty() || stripsOnly ? 0 : 530;
  for (size_t k = 0; k < pictures.size(); ++k) {
    double px = (k % 4) * 495 + 8, py = y + (k / 4) * 300;
    cairo_surface_t* pic = loadPicture(pictures[k]);
    // The place is worked out from k, so a picture that does not load leaves a gap and the others
    // stay put.
    if (!pic) continue;
    // Fits the width only; the height relies on wide pictures. 960 x 540 becomes 480 x 270, which
    // leaves room for the label at 288 in a row of 300.
    double sc = 480.0 / cairo_image_surface_get_width(pic);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_scale(cr, sc, sc);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
    label(cr, pictures[k].substr(res.size() + 1), px, py + 288, 13);
  }
  bool ok = cairo_surface_write_to_png(surf, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
  releaseCaches();
  // These are the counts after the filter: with `--only`, the number of sheets is 0.
  std::printf("%s: %zu animations, %zu single frames, %zu sheets\n", out.c_str(), anims.size(),
              singles.size(), sheets.size());
  return ok ? 0 : 1;
}
