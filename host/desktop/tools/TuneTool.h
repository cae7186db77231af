// Live tuning (fishgame --tune): the content sources are watched and a saved
// table, layout or action file is read again and applied where that is safe
// (tables through the checked reload, layouts and action files for the next
// time they are built), with a toast naming the file or what is wrong in it;
// and the tuning overlay (F2) with the play counters of the balance tool:
// coins a minute, the return per cannon, catches and misses by kind, fish on
// screen, super modes, frame time and draw calls, a plot of the coins.
#pragma once

#include <memory>
#include <string>

#include "host/desktop/tools/ContentWatch.h"
#include "host/desktop/tools/Tool.h"
#include "app/PlayTally.h"
#include "engine/base/Ref.h"

namespace engine {
class DrawNode;
class LabelTTF;
class LayerColor;
class Node;
}  // namespace engine

class FormMap;

namespace host {

class TuneTool : public Tool {
 public:
  /// `sourceDir` holds the content sources (dat/, ui/, ani/).
  TuneTool(const std::string& sourceDir, bool overlayShown);
  ~TuneTool() override;

  /// F2 shows and hides the overlay.
  bool takeInput(const SDL_Event& event, ToolFrame& frame) override;
  void beforeStep(ToolFrame& frame) override;
  /// Looks at the sources, applies what changed, counts the frame.
  void afterStep(ToolFrame& frame) override;
  /// The tool's nodes leave the scene before it goes.
  int runEnded(int exitCode) override;

  /// Reads one changed source and applies it; returns the toast's text.
  std::string apply(const ContentWatch::Change& change);
  const std::string& toastText() const { return _toastText; }
  bool overlayShown() const { return _overlayShown; }
  void setOverlayShown(bool shown) { _overlayShown = shown; }
  /// The overlay's text as last shown.
  const std::string& overlayText() const { return _overlayText; }
  const app::PlayTally& tally() const { return _tally; }
  size_t watchedFiles() const { return _watch.fileCount(); }

 private:
  void showToast(const std::string& text, bool error);
  void attachTo(engine::Node* scene);
  void updateOverlay(const FormMap* form);
  void drawPlot();

  std::string _sourceDir;
  ContentWatch _watch;
  bool _overlayShown;
  app::PlayTally _tally;
  const FormMap* _form = nullptr;  ///< the play scene the tally counts (not owned)
  engine::RefPtr<engine::Node> _root;
  engine::RefPtr<engine::LayerColor> _toastBack;
  engine::RefPtr<engine::LabelTTF> _toastLabel;
  engine::RefPtr<engine::LayerColor> _panel;
  engine::RefPtr<engine::LabelTTF> _panelLabel;
  engine::RefPtr<engine::DrawNode> _plot;
  std::string _toastText;
  std::string _overlayText;
  uint64_t _toastUntil = 0;
  uint64_t _nextOverlay = 0;
  double _cpuBefore = 0.0;
  double _playSeconds = 0.0;  ///< game time stepped so far
  double _frameMs = 0.0;
  unsigned _drawCalls = 0;
};

}  // namespace host
