// The web view and WebViewer on the recording backend: what is shown where, fresh views, closing,
// the focus callback, and addresses that are not web pages.
#include "media/WebViewer.h"

#include <gtest/gtest.h>

#include "runtime/http.h"
#include "runtime/player.h"
#include "runtime/timer.h"
#include "runtime/web_view.h"
#include "scripted_server.h"

namespace {

using Action = rt::RecordingWebViews::Entry::Action;

const rt::Rect CONTEST_RECT{84, 112, 600, 800};

// The backend is shared by the whole process, so the fixture installs its own recorder and leaves
// a fresh one behind. Members are built before the constructor's body runs, so views is ready when
// it is handed over.
class WebViewerTest : public ::testing::Test {
 protected:
  WebViewerTest() { rt::setWebViewBackend(views); }
  ~WebViewerTest() override {
    // Closing comes before the backend is swapped and before player, whose stage the view was
    // shown on, is destroyed.
    WebViewer::Close();
    rt::setWebViewBackend(std::make_shared<rt::RecordingWebViews>());
  }

  rt::Player player;
  std::shared_ptr<rt::RecordingWebViews> views = std::make_shared<rt::RecordingWebViews>();
};

TEST_F(WebViewerTest, ShowCloseShowOpensAFreshViewWithTheNewPage) {
  EXPECT_TRUE(WebViewer::isSupported());
  WebViewer::Show(player.stage(), CONTEST_RECT, "http://127.0.0.1:8642/sp/app/platebook/contest/fetelune_3");
  ASSERT_EQ(views->open().size(), 1u);
  EXPECT_EQ(views->open()[0]->viewport(), CONTEST_RECT);
  WebViewer::Close();
  EXPECT_TRUE(views->open().empty());
  WebViewer::Show(player.stage(), CONTEST_RECT, "https://example.org/contest_4");
  // The log keeps closed views as well, while open() lists just those still showing; hence three
  // entries with one view open.
  ASSERT_EQ(views->log().size(), 3u);
  EXPECT_EQ(views->log()[0].action, Action::Shown);
  EXPECT_EQ(views->log()[0].url, "http://127.0.0.1:8642/sp/app/platebook/contest/fetelune_3");
  EXPECT_EQ(views->log()[1].action, Action::Closed);
  EXPECT_EQ(views->log()[2].action, Action::Shown);
  EXPECT_EQ(views->log()[2].url, "https://example.org/contest_4");
  EXPECT_EQ(views->log()[2].viewport, CONTEST_RECT);
}

TEST_F(WebViewerTest, AtMostOneViewIsOpen) {
  WebViewer::Show(player.stage(), CONTEST_RECT, "http://a.example/");
  WebViewer::Show(player.stage(), {0, 0, 10, 10}, "http://b.example/");
  ASSERT_EQ(views->open().size(), 1u);
  EXPECT_EQ(views->open()[0]->location(), "http://b.example/");
  WebViewer::Close();
  WebViewer::Close();  // nothing open: nothing happens
  // Two views, each shown once and closed once, make four entries; a second Close that recorded
  // anything would make five.
  EXPECT_EQ(views->log().size(), 4u);
  EXPECT_TRUE(views->open().empty());
}

TEST_F(WebViewerTest, CloseCallbackRunsEachTimeTheFocusIsLost) {
  int closes = 0;
  WebViewer::Show(player.stage(), CONTEST_RECT, "http://a.example/", [&] { ++closes; });
  views->blurAll();
  EXPECT_EQ(closes, 0) << "delivered between frames, not inside the view's dispatch";
  // Losing the focus only queues the callback; runDue delivers it. The callback stays registered
  // after running, so the second blur counts again.
  rt::runDue();
  EXPECT_EQ(closes, 1);
  views->blurAll();
  rt::runDue();
  EXPECT_EQ(closes, 2);

  // This Show replaces the first view along with its counting callback, which is why closes stays
  // at 2 through the blurs that follow.
  WebViewer::Show(player.stage(), CONTEST_RECT, "http://a.example/", [&] { WebViewer::Close(); });
  views->blurAll();
  rt::runDue();
  EXPECT_TRUE(views->open().empty()) << "a callback may close its own view";
  views->blurAll();
  rt::runDue();
  EXPECT_EQ(closes, 2) << "a closed view reports nothing";
}

TEST_F(WebViewerTest, OnlyWebPagesAreShown) {
  // The capture has to exist before the first Show, or the refusal's trace line would be missed.
  nettest::TraceCapture trace;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", ""}) {
    WebViewer::Show(player.stage(), CONTEST_RECT, url);
    EXPECT_TRUE(views->open().empty()) << url;
  }
  // An empty log also rules out a view that was opened and closed again, which open() alone could
  // not show.
  EXPECT_TRUE(views->log().empty());
  EXPECT_TRUE(trace.contains("WebView: refused to load file:///etc/passwd"));
}

TEST_F(WebViewerTest, NoPageLoadsWhileTheAppSendsNothing) {
  rt::Http::shared().setSending(false);
  WebViewer::Show(player.stage(), CONTEST_RECT, "http://127.0.0.1:8642/sp/app/platebook/contest/fetelune_1");
  // Http::shared() outlives the test, so sending is switched back on before anything is checked.
  rt::Http::shared().setSending(true);
  EXPECT_TRUE(views->open().empty());
  EXPECT_TRUE(views->log().empty());
}

TEST_F(WebViewerTest, WithoutABackendThereIsNoWebView) {
  rt::setWebViewBackend(nullptr);
  EXPECT_FALSE(WebViewer::isSupported());
  WebViewer::Show(player.stage(), CONTEST_RECT, "http://a.example/");
  WebViewer::Close();
  // The fixture still holds the recorder after it is uninstalled, so its log can prove that
  // nothing reached it.
  EXPECT_TRUE(views->log().empty());
}

TEST(WebView, ViewportAndAddressChangesReachTheBackend) {
  rt::Player player;
  auto views = std::make_shared<rt::RecordingWebViews>();
  rt::setWebViewBackend(views);
  {
    // The inner scope destroys the view before the log is read. Four entries result: the first
    // address, the new viewport, the second address and the closing; the refused ftp address adds
    // none and leaves location() unchanged.
    rt::WebView view(player.stage());
    view.setViewport({1, 2, 3, 4});
    EXPECT_TRUE(views->log().empty()) << "nothing shows before the first address";
    view.loadURL("http://a.example/");
    view.setViewport({5, 6, 7, 8});
    view.loadURL("http://b.example/");
    EXPECT_FALSE(view.loadURL("ftp://c.example/"));
    EXPECT_EQ(view.location(), "http://b.example/");
  }
  ASSERT_EQ(views->log().size(), 4u);
  EXPECT_EQ(views->log()[1].action, Action::Changed);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(views->log()[1].viewport, (rt::Rect{5, 6, 7, 8}));
  EXPECT_EQ(views->log()[2].url, "http://b.example/");
  EXPECT_EQ(views->log()[3].action, Action::Closed) << "a destroyed view disposes of itself";
  rt::setWebViewBackend(std::make_shared<rt::RecordingWebViews>());
}

}  // namespace
