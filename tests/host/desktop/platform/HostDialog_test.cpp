// The host's payment and exit dialogs as the player meets them: the parts lie
// inside the panel at every window shape, a press answers only when it both
// begins and ends on a button, fingers answer like the mouse, and the keys
// choose (Escape declines or stays, Enter takes the chosen button, Tab moves,
// letters press their buttons).
#include "host/desktop/platform/HostDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SdlTestEvents.h"

namespace {

using host::HostDialog;
using host::PixelRect;

using sdl_test::key;
using sdl_test::mouse;

// Integer division rounds down, so a rectangle with x 10 and w 5 has its centre at 12. For any w
// of at least 1 the result is a pixel inside the rectangle, which the press tests below rely on.
int centreX(const PixelRect& r) { return r.x + r.w / 2; }
int centreY(const PixelRect& r) { return r.y + r.h / 2; }

// The right and bottom edges are x + w and y + h, one past the last pixel, so a part that ends
// flush with its container still counts as inside.
bool inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The values 1 (pay), 2 (deliver later) and 0 (decline or stay) are what a press or key later
// returns. The button order checked here matters too: the tests below pick buttons by index.
TEST(HostDialog, PaymentAndExitOfferTheirAnswers) {
  const HostDialog pay = HostDialog::payment(600, 3);
  EXPECT_EQ(pay.kind(), HostDialog::Kind::Pay);
  EXPECT_EQ(pay.payPoint(), 3);
  // The price is given in hundredths, so 600 reads as $6.
  EXPECT_EQ(pay.message(), "Pay $6 for this offer?") << "as the shop writes the price, without the payment point";
  ASSERT_EQ(pay.buttons().size(), 3u);
  EXPECT_EQ(pay.buttons()[0].answer, 1);
  EXPECT_EQ(pay.buttons()[1].answer, 2);
  EXPECT_EQ(pay.buttons()[2].answer, 0);
  EXPECT_EQ(pay.cancelAnswer(), 0);

  const HostDialog quit = HostDialog::exitConfirmation("Leaving?", "Really?");
  EXPECT_EQ(quit.title(), "Leaving?");
  EXPECT_EQ(quit.message(), "Really?");
  ASSERT_EQ(quit.buttons().size(), 2u);
  EXPECT_EQ(quit.buttons()[0].answer, 1);
  EXPECT_EQ(quit.buttons()[1].answer, 0);
  // focus() is an index into buttons(), not an answer. With Quit first and Stay second it must
  // start at 1, whose answer is 0.
  EXPECT_EQ(quit.buttons()[quit.focus()].answer, 0) << "Enter alone keeps the game";
}

// The price counts hundredths. 150 splits into 1 and 50, and 1 needs a padded zero to read 0.01. A
// negative price reads as zero, and the largest int still splits exactly into 21474836 and 47.
TEST(HostDialog, PricesAreWrittenInWholeUnitsWithCents) {
  const struct {
    int price;
    const char* text;
  } cases[] = {{600, "6.00"}, {99, "0.99"}, {150, "1.50"}, {1, "0.01"}, {0, "0.00"}, {-5, "0.00"},
               {2147483647, "21474836.47"}};
  for (const auto& c : cases) EXPECT_EQ(HostDialog::priceText(c.price), c.text) << c.price;
}

// Unlike priceText, the shown form drops the cents when they are zero: 2000 becomes $20, while 150
// keeps them as $1.50.
TEST(HostDialog, PricesAreShownAsTheShopWritesThem) {
  const struct {
    int price;
    const char* text;
  } cases[] = {{2000, "$20"}, {600, "$6"}, {99, "$0.99"}, {150, "$1.50"}, {0, "$0"}, {-5, "$0"}};
  for (const auto& c : cases) EXPECT_EQ(HostDialog::shownPrice(c.price), c.text) << c.price;
}

// The line break takes the place of the space after the first sentence. A full stop alone is not
// enough to cause one: the message starting with "Hi." stays on one line, and text that already
// has a line break is left as it came.
TEST(HostDialog, ALongMessageOfTwoSentencesTakesOneALine) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Your coins and levels are saved. Quit the game now?", "Your coins and levels are saved.\nQuit the game now?"},
      {"Really?", "Really?"},
      {"One long sentence that goes on and on without a stop in it", "One long sentence that goes on and on without a stop in it"},
      {"Two lines.\nAlready broken by the game.", "Two lines.\nAlready broken by the game."},
      {"Hi. A very long second sentence that runs on for quite a while", "Hi. A very long second sentence that runs on for quite a while"},
  };
  for (const auto& c : cases) EXPECT_EQ(HostDialog::balancedLines(c.message), c.shown);
}

// The sizes lie on both sides of the panel's own shape of 600 to 330, about 1.82: 400x400 is
// narrower at 1.0 and 2000x600 wider at 3.33. The panel must therefore fit by width in one and by
// height in the other.
TEST(HostDialog, EveryPartLiesInsideThePanelAtEveryWindowShape) {
  const HostDialog pay = HostDialog::payment(100, 1);
  for (const auto& size : {std::make_pair(960, 540), std::make_pair(1920, 1080), std::make_pair(400, 400),
                           std::make_pair(480, 270), std::make_pair(2000, 600)}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    const HostDialog::Layout l = pay.layout(size.first, size.second);
    EXPECT_TRUE(inside(l.panel, {0, 0, size.first, size.second}));
    // One pixel of slack covers the halves lost when the panel's place and centre are rounded to
    // whole pixels.
    EXPECT_NEAR(centreX(l.panel), size.first / 2, 1);
    EXPECT_NEAR(centreY(l.panel), size.second / 2, 1);
    for (const PixelRect& part : {l.title, l.message, l.hint}) EXPECT_TRUE(inside(part, l.panel));
    ASSERT_EQ(l.buttons.size(), 3u);
    for (size_t i = 0; i < l.buttons.size(); ++i) {
      EXPECT_TRUE(inside(l.buttons[i], l.panel));
      // x + w of the previous button is the first pixel past it, so the strict comparison demands
      // at least one free pixel between neighbours.
      if (i > 0) {
        EXPECT_GT(l.buttons[i].x, l.buttons[i - 1].x + l.buttons[i - 1].w) << "buttons do not touch";
      }
    }
    // The panel keeps its shape: never stretched with the window.
    EXPECT_NEAR(static_cast<double>(l.panel.w) / l.panel.h, 600.0 / 330.0, 0.02);
    EXPECT_GT(l.textPx, 0);
  }
}

TEST(HostDialog, APressAnswersOnlyWhenItBeginsAndEndsOnTheSameButton) {
  const int w = 960, h = 540;
  // The places come from a separate dialog, which works because the dialogs in the loop use the
  // same price, window size and scale.
  const HostDialog::Layout l = HostDialog::payment(100, 1).layout(w, h);
  const PixelRect pay = l.buttons[0], later = l.buttons[1], decline = l.buttons[2];
  const struct {
    const char* name;
    int downX, downY, upX, upY;
    std::optional<int> answer;
  } cases[] = {
      {"click on Pay", centreX(pay), centreY(pay), centreX(pay), centreY(pay), 1},
      {"click on Deliver later", centreX(later), centreY(later), centreX(later), centreY(later), 2},
      {"click on Decline, released near its edge", centreX(decline), centreY(decline), decline.x + 1,
       decline.y + decline.h - 1, 0},
      {"slid off Pay", centreX(pay), centreY(pay), centreX(pay), l.panel.y + 2, std::nullopt},
      {"slid from Pay to Decline", centreX(pay), centreY(pay), centreX(decline), centreY(decline), std::nullopt},
      {"pressed on the panel, released on Pay", centreX(pay), l.panel.y + 5, centreX(pay), centreY(pay),
       std::nullopt},
      {"outside the panel", 5, 5, 5, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog for each case keeps a press or a moved focus from leaking into the next one.
    HostDialog d = HostDialog::payment(100, 1);
    EXPECT_EQ(d.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY), w, h, 1.f), std::nullopt);
    EXPECT_EQ(d.handleEvent(mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY), w, h, 1.f), c.answer);
    // The release clears the held button, shown by -1, even when it lands elsewhere and gives no
    // answer.
    EXPECT_EQ(d.pressed(), -1);
  }
}

TEST(HostDialog, MousePlacesAreScaledToDrawablePixelsAndFingersAnswerToo) {
  // A high-density window: 480 x 270 window units over 960 x 540 pixels.
  const HostDialog::Layout l = HostDialog::payment(100, 1).layout(960, 540);
  // The layout is in drawable pixels and the mouse in window units, so places are halved here and
  // doubled again by the scale 2. An odd centre such as 301 comes back as 300, still well inside
  // the button.
  const PixelRect later = l.buttons[1];
  HostDialog d = HostDialog::payment(100, 1);
  d.handleEvent(mouse(SDL_MOUSEMOTION, centreX(later) / 2, centreY(later) / 2), 960, 540, 2.f);
  EXPECT_EQ(d.hover(), 1);
  d.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, centreX(later) / 2, centreY(later) / 2), 960, 540, 2.f);
  EXPECT_EQ(d.pressed(), 1);
  EXPECT_EQ(d.handleEvent(mouse(SDL_MOUSEBUTTONUP, centreX(later) / 2, centreY(later) / 2), 960, 540, 2.f), 2);

  HostDialog touched = HostDialog::payment(100, 1);
  // SDL reports fingers as fractions of the window from 0 to 1, so the pixel centre is divided by
  // the full size and needs no density scale.
  const float fx = static_cast<float>(centreX(l.buttons[0])) / 960.f;
  const float fy = static_cast<float>(centreY(l.buttons[0])) / 540.f;
  EXPECT_EQ(touched.handleEvent(sdl_test::finger(SDL_FINGERDOWN, fx, fy), 960, 540, 1.f), std::nullopt);
  EXPECT_EQ(touched.handleEvent(sdl_test::finger(SDL_FINGERUP, fx, fy), 960, 540, 1.f), 1);

  HostDialog right = HostDialog::payment(100, 1);
  SDL_Event other = mouse(SDL_MOUSEBUTTONDOWN, centreX(l.buttons[0]), centreY(l.buttons[0]));
  other.button.button = SDL_BUTTON_RIGHT;
  right.handleEvent(other, 960, 540, 1.f);
  // Only the type changes, so the release keeps the right button and the same place over Pay,
  // where a left click would answer 1.
  other.type = SDL_MOUSEBUTTONUP;
  EXPECT_EQ(right.handleEvent(other, 960, 540, 1.f), std::nullopt) << "only the left button presses";
}

// Tab wraps around while the arrows stop at the ends. From Pay at index 0, Shift-Tab lands on
// index 2 and answers 0, but Left stays and answers 1. Letters belong to their dialog: Q does
// nothing in a payment and quits in the exit dialog.
TEST(HostDialog, KeysChooseAndAnswer) {
  const struct {
    const char* name;
    bool exitDialog;
    std::vector<SDL_Event> keys;
    std::optional<int> answer;
  } cases[] = {
      {"Enter pays (Pay is chosen first)", false, {key(SDLK_RETURN)}, 1},
      {"Tab, Enter: deliver later", false, {key(SDLK_TAB), key(SDLK_KP_ENTER)}, 2},
      {"Tab three times wraps back to Pay", false, {key(SDLK_TAB), key(SDLK_TAB), key(SDLK_TAB), key(SDLK_SPACE)}, 1},
      {"Shift-Tab goes back to Decline", false, {key(SDLK_TAB, KMOD_LSHIFT), key(SDLK_RETURN)}, 0},
      {"Right, Right, Right stops at Decline", false,
       {key(SDLK_RIGHT), key(SDLK_RIGHT), key(SDLK_RIGHT), key(SDLK_RETURN)}, 0},
      {"Left stops at Pay", false, {key(SDLK_LEFT), key(SDLK_RETURN)}, 1},
      {"Escape declines", false, {key(SDLK_ESCAPE)}, 0},
      {"the back key declines", false, {key(SDLK_AC_BACK)}, 0},
      {"L delivers later", false, {key(SDLK_l)}, 2},
      {"P pays", false, {key(SDLK_p)}, 1},
      {"D declines", false, {key(SDLK_d)}, 0},
      {"other letters do nothing", false, {key(SDLK_x), key(SDLK_q)}, std::nullopt},
      {"exit: Enter stays", true, {key(SDLK_RETURN)}, 0},
      {"exit: Left, Enter quits", true, {key(SDLK_LEFT), key(SDLK_RETURN)}, 1},
      {"exit: Q quits", true, {key(SDLK_q)}, 1},
      {"exit: Escape stays", true, {key(SDLK_ESCAPE)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostDialog d = c.exitDialog ? HostDialog::exitConfirmation("t", "m") : HostDialog::payment(100, 1);
    std::optional<int> answer;
    // Sending stops at the first answer, since a real dialog would be closed by then. Keys that
    // only move the focus return nothing, so the loop goes on to the next one.
    for (const SDL_Event& e : c.keys) {
      answer = d.handleEvent(e, 960, 540, 1.f);
      if (answer) break;
    }
    EXPECT_EQ(answer, c.answer);
  }

  // The last argument marks the key as an automatic repeat. Without this rule, a key still held
  // down when the dialog opens could pay at once.
  HostDialog repeated = HostDialog::payment(100, 1);
  EXPECT_EQ(repeated.handleEvent(key(SDLK_p, KMOD_NONE, 1), 960, 540, 1.f), std::nullopt) << "a held key answers once, on its press";
}

}  // namespace
