// layoutsheet: one PNG holding many screenshots side by side, each scaled
// into a cell and captioned with its file name, to judge every screen of the
// game at a glance.
//   layoutsheet OUT.png COLUMNS CELL_WIDTH IMAGE.png...
// The cell height follows the 960 x 540 screen shape.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Lays the given images out as a grid, row by row, and writes the sheet once at the end. Sizes
// come first, from the column count and cell width, so the surface fits every row; then each file
// is loaded, scaled into its cell and captioned. An image that cannot be loaded does not stop the
// run, but a failed write of the sheet gives exit code 1.
int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: layoutsheet OUT.png COLUMNS CELL_WIDTH IMAGE.png...\n");
    return 2;
  }
  const int columns = std::max(1, std::atoi(argv[2]));
  const int cellW = std::max(64, std::atoi(argv[3]));
  // Multiplying first matters in integer arithmetic: 320 * 540 / 960 is 180, while 540 / 960 alone
  // would be 0.
  const int cellH = cellW * 540 / 960;
  const int caption = 22, gap = 8;
  std::vector<std::string> files(argv + 4, argv + argc);
  // Rounds up, so a part-filled last row counts: 7 files in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
  const int width = columns * (cellW + gap) + gap;
  const int height = rows * (cellH + caption + gap) + gap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.12, 0.13, 0.16);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 14);
  for (size_t i = 0; i < files.size(); ++i) {
    const int x = gap + static_cast<int>(i % columns) * (cellW + gap);
    const int y = gap + static_cast<int>(i / columns) * (cellH + caption + gap);
    cairo_surface_t* shot = cairo_image_surface_create_from_png(files[i].c_str());
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
      // Width and height are scaled separately, so an image of another shape is stretched to fill
      // the cell.
      const double sx = static_cast<double>(cellW) / cairo_image_surface_get_width(shot);
      const double sy = static_cast<double>(cellH) / cairo_image_surface_get_height(shot);
      // The saved state undoes the translation and scaling, which would otherwise pile up from
      // cell to cell and move the captions.
      cairo_save(cr);
      cairo_translate(cr, x, y + caption);
      cairo_scale(cr, sx, sy);
      cairo_set_source_surface(cr, shot, 0, 0);
      // The filter belongs to the source pattern, so it is set after the source has been chosen.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      // A dark red block marks the unreadable file, and its caption below still tells which one it
      // was.
      cairo_set_source_rgb(cr, 0.5, 0.1, 0.1);
      cairo_rectangle(cr, x, y + caption, cellW, cellH);
      cairo_fill(cr);
    }
    cairo_surface_destroy(shot);
    std::string name = files[i];
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    cairo_set_source_rgb(cr, 0.92, 0.94, 0.98);
    cairo_move_to(cr, x + 2, y + caption - 6);
    cairo_show_text(cr, name.c_str());
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "layoutsheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
