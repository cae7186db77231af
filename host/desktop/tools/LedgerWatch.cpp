/*
 * Compares Config::_coinLedger with the player record after each step and once more after
 * teardown, and turns a difference into exit code kMismatchExit. During the run a difference also
 * stops the frame loop. The final comparison allows no flying coins, and the summary line goes to
 * stdout whether or not the books agreed. Both checks count in _checks and leave their text in
 * _message.
 */
#include "host/desktop/tools/LedgerWatch.h"

#include <cstdio>

#include "data/Config.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/FormMap.h"
#include "ui/SceneFlow.h"

namespace host {

bool LedgerWatch::check(int frame) {
  ++_checks;
  // Coins are in the air only in the sea; anywhere else nothing may be owed.
  long long flying = 0;
  if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
    if (auto* sea = dynamic_cast<FormMap*>(scene->getChildByTag(ui::SceneFlow::kFormTag))) flying = sea->getFlyingCoin();
  }
  const std::string difference = Config::_coinLedger.check(Config::_userInfo, flying);
  if (difference.empty()) return true;
  _message = "coin ledger mismatch at frame " + std::to_string(frame) + ": " + difference;
  return false;
}

void LedgerWatch::afterStep(ToolFrame& f) {
  if (check(f.frame)) return;
  std::fprintf(stderr, "fishgame: %s\n", _message.c_str());
  f.exitCode = kMismatchExit;
  f.stop = true;
}

int LedgerWatch::afterTeardown(int exitCode) {
  // The exit code itself tells whether a frame check has already failed, so the first message is
  // not followed by a second. A failing end check replaces whatever other exit code the run had.
  if (exitCode != kMismatchExit && !checkAtEnd()) {
    std::fprintf(stderr, "fishgame: %s\n", _message.c_str());
    exitCode = kMismatchExit;
  }
  std::printf("%s\n", summary().c_str());
  std::fflush(stdout);
  return exitCode;
}

bool LedgerWatch::checkAtEnd() {
  ++_checks;
  const std::string difference = Config::_coinLedger.check(Config::_userInfo, 0);
  if (difference.empty()) return true;
  _message = "coin ledger mismatch at the end of the run: " + difference;
  return false;
}

std::string LedgerWatch::summary() const {
  const CoinLedger& books = Config::_coinLedger;
  std::string line = "ledger: checks " + std::to_string(_checks) + " opening " + std::to_string(books.opening()) +
                     " coins " + std::to_string(Config::_userInfo.getCoin()) + " owed " + std::to_string(books.owed()) +
                     " bookings " + std::to_string(books.bookings());
  // The cast needs the CoinReason values to run from 0 to kReasonCount - 1. Reasons with a zero
  // total are printed too, so the line keeps the same fields from run to run.
  for (int r = 0; r < CoinLedger::kReasonCount; ++r) {
    const auto reason = static_cast<CoinReason>(r);
    line += std::string(" ") + CoinLedger::reasonName(reason) + " " + std::to_string(books.total(reason));
  }
  return line;
}

}  // namespace host
