#include "http_server.h"

#include <httplib.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <thread>

#include "http_front.h"
#include "media_store.h"
#include "pages.h"
#include "procs.h"
#include "store.h"
#include "text.h"

namespace gallery {

namespace fs = std::filesystem;

// cpp-httplib's request parser, router and answer writer, driven by our front: its
// per-request step is protected in the library, and this is all the front needs of it.
class Router : public httplib::Server {
 public:
  bool serve(httplib::Stream& s, bool closeConnection, bool& closed) {
    return process_request(s, closeConnection, closed, nullptr);
  }
};

namespace {
const char* kHtml = "text/html; charset=utf-8";

std::string callerOf(const httplib::Request& req, bool trustProxy) {
  if (trustProxy && req.has_header("X-Forwarded-For")) {
    // The last address is the one our proxy added; earlier ones are whatever the client sent.
    std::string v = req.get_header_value("X-Forwarded-For");
    v = v.substr(v.rfind(',') + 1);
    v.erase(0, v.find_first_not_of(' '));
    return v;
  }
  return req.remote_addr;
}

void notFound(httplib::Response& res) {
  res.status = 404;
  res.set_content(notFoundPage(), kHtml);
}
}  // namespace

HttpServer::HttpServer(Config cfg) : cfg_(std::move(cfg)) {
  // glibc gives each thread that allocates its own arena (up to 8 a core), and each keeps
  // what large requests freed: hundreds of MB after a few hundred uploads. One arena a core
  // bounds it (no more threads run at once); the front hands freed memory back once the
  // large requests in progress are done.
  mallopt(M_ARENA_MAX, int(std::max(2u, std::thread::hardware_concurrency())));
  fs::create_directories(cfg_.dataDir);
  fs::create_directories(cfg_.adsDir());
  fs::create_directories(cfg_.staticDir());
  store_ = std::make_unique<Store>(cfg_.dataDir, cfg_.db, cfg_.dbPool, cfg_.listCacheMs);
  media_ = std::make_unique<MediaStore>(cfg_.mediaDir());
  media_->sweepTemporaries();
  procs_ = std::make_unique<Procs>(cfg_, *store_, *media_);
  router_ = std::make_unique<Router>();
  routes();
  FrontLimits limits;
  limits.workers = cfg_.threads;
  limits.perAddress = cfg_.maxConnsPerAddr;
  limits.maxBody = cfg_.maxBody;
  front_ = std::make_unique<HttpFront>(limits, [this](httplib::Stream& s, bool closeConnection, bool& closed) {
    return router_->serve(s, closeConnection, closed);
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
  int port = front_->bind(cfg_.listen, cfg_.port);
  if (port > 0) cfg_.port = port;
  return port;
}

void HttpServer::run() { front_->run(); }
void HttpServer::stop() { front_->stop(); }

std::string HttpServer::adList(const std::string& lang, const std::string& os) {
  if (auto s = store_->setting("ads." + lang + "." + os)) return *s;
  if (auto s = store_->setting("ads." + lang)) return *s;
  // No list set: every banner in DIR/ads, each leading to the prize page.
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& f : fs::directory_iterator(cfg_.adsDir(), ec))
    if (f.path().extension() == ".png") names.push_back(f.path().stem().string());
  std::sort(names.begin(), names.end());
  std::string base = procs_->publicUrl(), out;
  for (auto& n : names) out += base + "/sp/ad_system/banner/" + n + ".png," + base + "/gallery/\n";
  return out;
}

void HttpServer::routes() {
  auto& s = *router_;
  s.set_payload_max_length(cfg_.maxBody);
  // Only the Keep-Alive header says these; the front keeps idle connections as long.
  s.set_keep_alive_max_count(100000);
  s.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(FrontLimits{}.keepAlive).count());
  s.set_mount_point("/static", cfg_.staticDir());
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // A control character in a decoded path (a NUL above all) would cut a file name short
    // of the extension its type is taken from.
    if (!noControlChars(req.path)) {
      res.status = 400;
      res.set_content("bad path\n", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    }
    // Refuse an oversized body from its Content-Length, before any of it is read (the library
    // would read and discard all of it first); the front closes the connection after the answer.
    auto length = parseInt(req.get_header_value("Content-Length"));
    if (!length || *length <= int64_t(cfg_.maxBody)) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 413;
    res.set_header("Connection", "close");
    res.set_content("request body too large\n", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });

  auto handler = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    std::string body;
    // One buffer of the announced size (the cap was checked before routing), not a chain of
    // doublings that leaves freed blocks behind.
    if (auto length = parseInt(req.get_header_value("Content-Length")); length && *length > 0)
      body.reserve(size_t(std::min<int64_t>(*length, int64_t(cfg_.maxBody))));
    bool tooBig = false;
    read([&](const char* data, size_t n) {
      tooBig = body.size() + n > cfg_.maxBody;
      if (!tooBig) body.append(data, n);
      return !tooBig;
    });
    if (tooBig) {
      res.status = 413;
      return;
    }
    auto answer = procs_->handle(parseForm(body), callerOf(req, cfg_.trustProxy));
    res.set_header("Cache-Control", "no-store");
    res.set_content(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json; charset=utf-8");
  };
  s.Post("/sp/app/platebook/PlatebookHandler.php", handler);
  s.Post("/app/platebook/PlatebookHandler.php", handler);  // the app's local development path

  s.Get(R"(/media/([0-9a-f]{32})\.png(:orig|:large|:small|:thumb)?)", [this](const httplib::Request& req,
                                                                            httplib::Response& res) {
    std::string id = req.matches[1];
    auto status = store_->mediaStatus(id);
    if (!status || *status == "hidden") return notFound(res);
    std::string etag = "\"" + id + "\"";
    res.set_header("ETag", etag);
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (req.get_header_value("If-None-Match") == etag) {
      res.status = 304;
      return;
    }
    if (!cfg_.mediaAccel.empty()) {
      // The proxy sends the file from the shared media folder; whether it may be seen is still
      // decided here (a hidden or held picture never reaches the proxy's internal location).
      res.set_header("X-Accel-Redirect", cfg_.mediaAccel + MediaStore::relativePath(id));
      res.set_content("", "image/png");
      return;
    }
    auto bytes = media_->read(id);
    if (!bytes) return notFound(res);
    res.set_content(std::move(*bytes), "image/png");
  });

  s.Get(R"(/sp/app/platebook/contest/([a-z]+)_(\d{1,18}))", [this](const httplib::Request& req,
                                                                   httplib::Response& res) {
    auto id = parseInt(req.matches[2].str());
    auto c = req.matches[1] == cfg_.appId && id ? store_->contest(*id) : std::nullopt;
    if (!c) return notFound(res);
    auto recent = store_->listContest(c->id, 0, 8).entries;
    res.set_header("Cache-Control", "public, max-age=60");
    res.set_content(contestPage(*c, recent, localDateTime(nowEpoch())), kHtml);
  });

  auto ads = [this](const std::string& lang) {
    return [this, lang](const httplib::Request& req, httplib::Response& res) {
      std::string os = req.get_param_value("os");
      if (os != "ios" && os != "and") {
        res.status = 400;
        res.set_content("os must be ios or and\n", "text/plain; charset=utf-8");
        return;
      }
      res.set_header("Cache-Control", "public, max-age=300");
      res.set_content(adList(lang, os), "text/plain; charset=utf-8");
    };
  };
  s.Get("/sp/ad_system/link.php", ads("ja"));
  s.Get("/sp/ad_system_en/link.php", ads("en"));
  s.Get(R"(/sp/ad_system(?:_en)?/banner/([a-z0-9_-]{1,64})\.png)", [this](const httplib::Request& req,
                                                                         httplib::Response& res) {
    auto bytes = readFile(fs::path(cfg_.adsDir()) / (req.matches[1].str() + ".png"));
    if (!bytes) return notFound(res);
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(std::move(*bytes), "image/png");
  });

  s.Get("/gallery/", [](const httplib::Request&, httplib::Response& res) { res.set_content(prizePage(), kHtml); });
  s.Get("/gallery", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/gallery/"); });
  s.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content(indexPage(), kHtml); });
  s.Get("/healthz", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok\n", "text/plain"); });

  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404 && res.body.empty()) res.set_content(notFoundPage(), kHtml);
  });
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fetelune-server: request failed: %s\n", e.what());
    } catch (...) {
    }
    res.status = 500;
    res.set_content("server error\n", "text/plain");
  });
}

}  // namespace gallery
