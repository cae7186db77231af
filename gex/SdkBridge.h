// The game's side of the host bridge: requests the game sends to the host
// (its payment dialog, its exit confirmation) and the host's answers, which
// become events on the global bus (EVT_SDK_PAY, EVT_SDK_EXIT, EVT_SDK_DATA).
// Each host (desktop program, Java host, tests) implements SdkHost and
// installs it; with none installed a request does nothing.
#pragma once

#include <cstddef>
#include <string>

namespace gex {

/// What a host does for the game. Every answer must come back on the
/// engine's thread through onSdkPayCB / onSdkExitCB.
class SdkHost {
 public:
  virtual ~SdkHost() = default;
  /// Shows the payment dialog for `payPoint`; price in hundredths of the
  /// currency unit. Every request must be answered, a price of 0 (a free
  /// offer) with result 1 at once; event notices also come at price 0 and
  /// their answer is ignored, since no dialog waits for their points.
  virtual void showPay(int price, int payPoint) = 0;
  /// Shows the exit confirmation (texts in UTF-8).
  virtual void showExit(const std::string& title, const std::string& message) = 0;
};

/// Installs the host (not owned; nullptr removes it).
void setSdkHost(SdkHost* host);
SdkHost* getSdkHost();

// [SECTION] Game -> host
void showSDKPay(int price, int payPoint);
/// Events the game tells the host about through its payment call, at price
/// 0 (nobody waits for an answer): the settings dialog opened, and every
/// experience gain at a level the host watches (HOST_NOTICE_LEVEL + the level).
enum eHostNotice : int {
  HOST_NOTICE_SETTINGS = 100,
  HOST_NOTICE_LEVEL = 1000,
};
/// Tells the host about an event: showSDKPay(0, notice).
void sendHostNotice(int notice);
void showSdkExit(std::string title, std::string message);

// [SECTION] Host -> game
/// Posts EVT_SDK_PAY with a PayInfo of the two values.
void onSdkPayCB(int result, int payPoint);
/// Posts EVT_SDK_EXIT with an engine::Integer holding the answer.
void onSdkExitCB(int answer);
/// Largest data block the game takes from the host, in bytes of UTF-8: a
/// larger one is refused unread, as one that does not parse.
constexpr size_t kMostSdkDataBytes = 256 * 1024;
/// Longest text of the block's "info" list, in bytes: a longer one is cut
/// there (at a character's edge), so no price label grows without end.
constexpr size_t kMostSdkTextBytes = 256;

/// Parses `text` into PayInfo::_sdkData (a parse error, or a block larger
/// than kMostSdkDataBytes, leaves it marked failed), cuts its "info" texts to
/// kMostSdkTextBytes and posts EVT_SDK_DATA with no argument.
void setSdkData(std::string text);

}  // namespace gex
