// Load run of the gallery server, on loopback only and bounded in time: "getinfo" (a random page
// of 8, "new" or "pop", among the rows seeded by the admin command: 100,000, then 1,000,000 unless
// told), "good" and "upload" of a typical 300 KB picture at 64 connections, and a static file of
// the same server as the HTTP stack's own ceiling; on SQLite and on PostgreSQL. The same file
// served by nginx (one process) is the anchor: its rate and CPU per request beside ours. Also one
// connection alone, where a missing TCP_NODELAY would show as ~40 ms a request. Then "memory": a
// fresh server takes N uploads of a ~1.9 MB picture from 16 connections, and its resident memory
// is shown before, at its peak and after. Then "proxy" (PostgreSQL only): the same requests and a
// picture through nginx in front of one, two and three servers.
// Goal: getinfo p99 <= 10 ms at 64 connections, at every number of rows.
//   bench_server_load [--seconds N] [--connections N] [--db sqlite|postgres|both] [--only NAME]
//                     [--uploads N] [--rows N[,N...]]
// Google Benchmark's flags, which ./bench passes to every bench_*, are ignored but for
// --benchmark_out=FILE: every figure is written there as well, in Google Benchmark's JSON (the
// median as a run's p50, its goal in the label, the rest as counters), for ./bench --table. The
// server is $FETELUNE_SERVER when set, so that two builds can be compared.
#include <httplib.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "base64.h"
#include "demo_art.h"
#include "nginx_front.h"
#include "pg_cluster.h"
#include "server_process.h"

using namespace gallery;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  double seconds = 4;
  int connections = 64;
  std::string db = "both";
  std::string only;  // run just the scenarios whose name contains this
  int uploads = 450;  // of the memory run
  std::vector<long> rows = {100000, 1000000};  // seeded for the list runs, one run each
};

bool wanted(const Options& opt, const std::string& name) { return opt.only.empty() || name.find(opt.only) != std::string::npos; }

// One request of a scenario; returns whether it succeeded. `rnd` is the connection's own.
using Request = std::function<bool(httplib::Client&, std::mt19937&)>;

struct Result {
  long requests = 0, errors = 0;
  double rps = 0, p50 = 0, p99 = 0;  // latencies in ms
};

Result runScenario(int port, int connections, double seconds, const Request& request) {
  std::vector<std::vector<float>> latencies{size_t(connections)};
  std::vector<long> errors(static_cast<size_t>(connections), 0);
  auto start = Clock::now();
  auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(30);
      std::mt19937 rnd(unsigned(c * 7919 + 1));
      auto& lat = latencies[size_t(c)];
      lat.reserve(1 << 16);
      for (long n = 0; n < 2000000 && Clock::now() < deadline; ++n) {
        auto t0 = Clock::now();
        bool ok = request(client, rnd);
        lat.push_back(std::chrono::duration<float, std::milli>(Clock::now() - t0).count());
        if (!ok) ++errors[size_t(c)];
      }
    });
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<float> all;
  Result r;
  for (int c = 0; c < connections; ++c) {
    all.insert(all.end(), latencies[size_t(c)].begin(), latencies[size_t(c)].end());
    r.errors += errors[size_t(c)];
  }
  r.requests = long(all.size());
  r.rps = double(all.size()) / elapsed;
  if (!all.empty()) {
    std::sort(all.begin(), all.end());
    r.p50 = all[all.size() / 2];
    r.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  return r;
}

bool answeredTrue(const httplib::Result& r) {
  bool ok = r && r->status == 200 && r->body.find("\"result\":true") != std::string::npos;
  static std::atomic<int> shown{0};
  if (!ok && shown++ < 3)
    std::fprintf(stderr, "failed request: %s\n",
                 r ? (std::to_string(r->status) + " " + r->body.substr(0, 200)).c_str() : httplib::to_string(r.error()).c_str());
  return ok;
}

// A child's finished picture, near 300 KB: smooth gradients with a band of fine detail that
// compresses about as badly as stamps and glitter do.
std::string typicalPicture() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 900);
  unsigned char* px = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::mt19937 rnd(42);
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 768; ++x) {
      uint32_t v = y >= 300 && y < 460 ? 0xFFC0C0C0u | (rnd() & 0x3F3F3F)
                                       : 0xFF0000A0u | uint32_t(x * 255 / 768) << 16 | uint32_t(y * 255 / 900) << 8;
      std::memcpy(px + y * stride + x * 4, &v, 4);
    }
  cairo_surface_mark_dirty(s);
  std::string out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* c, const unsigned char* d, unsigned n) {
        static_cast<std::string*>(c)->append(reinterpret_cast<const char*>(d), n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

// The figures of the run, for --benchmark_out: a name, its median (ms), its label ("goal ..."
// or "the anchor") and its counters.
struct Figure {
  std::string name, label;
  double ms = 0;
  std::map<std::string, double> counters;
};
std::vector<Figure> figures;

// Prints a scenario's line and keeps it as a figure named scope/name/conns:N.
Figure& report(const std::string& db, const char* name, int connections, const Result& r,
               const std::string& scope = "", const std::string& label = "") {
  std::printf("%-9s %-8s conns=%-3d %9.0f req/s   p50 %7.2f ms   p99 %7.2f ms   %8ld requests   %ld errors\n",
              db.c_str(), name, connections, r.rps, r.p50, r.p99, r.requests, r.errors);
  std::fflush(stdout);
  figures.push_back({(scope.empty() ? db : scope) + "/" + name + "/conns:" + std::to_string(connections), label, r.p50,
                     {{"p99_ms", r.p99}, {"req_per_s", r.rps}, {"errors", double(r.errors)}}});
  return figures.back();
}

void writeFigures(const std::string& path) {
  nlohmann::json runs = nlohmann::json::array();
  for (const Figure& f : figures) {
    nlohmann::json run = {{"name", f.name}, {"run_name", f.name}, {"run_type", "iteration"}, {"iterations", 1},
                          {"real_time", f.ms}, {"cpu_time", 0}, {"time_unit", "ms"}, {"label", f.label}};
    for (auto& [k, v] : f.counters) run[k] = v;
    runs.push_back(run);
  }
  std::ofstream(path) << nlohmann::json{{"benchmarks", runs}}.dump(1) << "\n";
}

const char* kHandler = "/sp/app/platebook/PlatebookHandler.php";

// A throwaway PostgreSQL cluster for "postgres" (none for SQLite); its connection string. Its
// page cache holds a million entries with their indexes (~700 MB), as a gallery's server would
// be set up.
std::string databaseFor(const std::string& backend, std::unique_ptr<testkit::PgCluster>& pg) {
  if (backend != "postgres") return "";
  pg = std::make_unique<testkit::PgCluster>(true, 1024);
  pg->createDatabase("fetelune");
  return pg->conninfo();
}

// The gallery's requests of the load runs: a page of a list, a good from one of many children,
// an upload of a typical picture, and one of the listed pictures.
struct GalleryRequests {
  Request getinfo, good, upload, media;
};

GalleryRequests galleryRequests(httplib::Client& setup, long rows, const std::string& image64,
                                const std::string& thumb64) {
  std::vector<std::string> commonIds, mediaIds;
  for (int i = 0; i < 256; ++i) {
    auto r = setup.Post(kHandler, httplib::Params{{"proc", "getcommonid"}, {"app_id", "fetelune"}});
    commonIds.push_back(nlohmann::json::parse(r->body)["common_id"]);
  }
  // The bulk entries have no pictures: eight real uploads give the picture requests theirs.
  for (int i = 0; i < 8; ++i) {
    auto r = setup.Post(kHandler, httplib::Params{{"proc", "upload"}, {"app_id", "alvetta"}, {"user_id", "bench"},
                                                  {"image", image64}, {"thumbnail", thumb64}});
    mediaIds.push_back(nlohmann::json::parse(r->body)["thumb_id"]);
  }
  GalleryRequests q;
  const unsigned pages = unsigned(std::max(1L, rows / 8));
  q.getinfo = [pages](httplib::Client& c, std::mt19937& rnd) {
    return answeredTrue(c.Post(kHandler, httplib::Params{{"proc", "getinfo"}, {"sort", rnd() % 2 ? "new" : "pop"},
                                                         {"app_id", "alvetta"}, {"page", std::to_string(rnd() % pages)},
                                                         {"count", "8"}}));
  };
  q.good = [commonIds, rows](httplib::Client& c, std::mt19937& rnd) {
    return answeredTrue(c.Post(kHandler, httplib::Params{{"proc", "good"}, {"app_id", "alvetta"},
                                                         {"id", std::to_string(1 + long(rnd() % unsigned(rows)))},
                                                         {"common_id", commonIds[rnd() % commonIds.size()]}}));
  };
  q.upload = [image64, thumb64](httplib::Client& c, std::mt19937&) {
    return answeredTrue(c.Post(kHandler, httplib::Params{{"proc", "upload"}, {"app_id", "alvetta"},
                                                         {"user_id", "bench"}, {"image", image64},
                                                         {"thumbnail", thumb64}}));
  };
  q.media = [mediaIds](httplib::Client& c, std::mt19937& rnd) {
    auto r = c.Get("/media/" + mediaIds[rnd() % mediaIds.size()] + ".png:thumb");
    return r && r->status == 200 && !r->body.empty();
  };
  return q;
}

// CPU seconds a process has used (user and system).
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i >= 14) ticks += std::atof(field.c_str());
  return ticks / double(sysconf(_SC_CLK_TCK));
}

int runOn(const std::string& backend, long rows, const Options& opt) {
  std::unique_ptr<testkit::PgCluster> pg;
  std::string db = databaseFor(backend, pg);
  testkit::TempDir dir("fetelune-bench");
  auto seedStart = Clock::now();
  if (testkit::runAdmin(dir.path(), db, {"seed-bulk", "alvetta", std::to_string(rows)}) != 0) {
    std::fprintf(stderr, "seeding failed\n");
    return 1;
  }
  double seedSeconds = std::chrono::duration<double>(Clock::now() - seedStart).count();
  // One client address asks for all the ids the "good" run uses, and all clients share it; one
  // scenario's 64 connections may still be closing when the next opens its own.
  testkit::ServerProcess server(dir.path(), db,
                                {"--ids-per-hour", "0", "--ids-per-day", "0", "--max-conns-per-addr", "0"});
  int port = server.port();

  // The static file is a real getinfo answer, so both runs move the same bytes.
  httplib::Client setup("127.0.0.1", port);
  auto page = setup.Post(kHandler, httplib::Params{{"proc", "getinfo"}, {"sort", "new"}, {"app_id", "alvetta"},
                                                   {"page", "0"}, {"count", "8"}});
  if (!answeredTrue(page)) {
    std::fprintf(stderr, "getinfo failed\n");
    return 1;
  }
  std::ofstream(dir.path() + "/static/page.json", std::ios::binary) << page->body;
  std::string picture = typicalPicture(), thumb = drawSweet("brisomel", 3, 192, 225);
  GalleryRequests q = galleryRequests(setup, rows, base64Encode(picture), base64Encode(thumb));
  std::printf("%-9s %ld entries seeded by the admin command in %.1f s; upload picture %zu KB + thumbnail %zu KB; "
              "getinfo answer %zu bytes\n",
              backend.c_str(), rows, seedSeconds, picture.size() / 1024, thumb.size() / 1024, page->body.size());

  Request staticFile = [](httplib::Client& c, std::mt19937&) {
    auto r = c.Get("/static/page.json");
    return r && r->status == 200;
  };
  const Request &getinfo = q.getinfo, &good = q.good, &upload = q.upload;

  struct Scenario {
    const char* name;
    int connections;
    double seconds;
    const Request& request;
    Result result;
  };
  int n = opt.connections;
  std::vector<Scenario> runs = {{"static", n, opt.seconds, staticFile, {}},   {"getinfo", n, opt.seconds, getinfo, {}},
                                {"good", n, opt.seconds, good, {}},           {"upload", n, opt.seconds, upload, {}},
                                {"static", 1, opt.seconds / 2, staticFile, {}}, {"getinfo", 1, opt.seconds / 2, getinfo, {}}};
  long errors = 0;
  double cpuPerStatic = 0, cpuPerGetinfo = 0;
  const std::string scope = backend + "/" + std::to_string(rows) + " rows";
  size_t getinfoFigure = SIZE_MAX;
  for (size_t i = 0; i < runs.size(); ++i) {
    auto& r = runs[i];
    if (!wanted(opt, r.name)) continue;
    double cpu0 = cpuSeconds(server.pid());
    r.result = runScenario(port, r.connections, r.seconds, r.request);
    double cpuPer = r.result.requests ? 1e6 * (cpuSeconds(server.pid()) - cpu0) / double(r.result.requests) : 0;
    Figure& f = report(backend, r.name, r.connections, r.result, scope, i == 1 ? "goal p99_ms <= 10" : "");
    f.counters["server_cpu_us"] = cpuPer;
    if (i == 1) {
      f.counters["seeded_s"] = seedSeconds;
      getinfoFigure = figures.size() - 1;
    }
    if (i == 0) cpuPerStatic = cpuPer;
    if (i == 1) cpuPerGetinfo = cpuPer;
    errors += r.result.errors;
  }
  const Result &st = runs[0].result, &gi = runs[1].result;
  if (st.requests && gi.requests)
    std::printf("%-9s goal getinfo p99 <= 10 ms over %ld rows: %.2f ms %s; getinfo at %.0f%% of our static rate\n",
                backend.c_str(), rows, gi.p99, gi.p99 <= 10 ? "met" : "MISSED", 100.0 * gi.rps / st.rps);
  // The anchor: the same file from nginx, one process, as many connections.
  if (wanted(opt, "nginx") && !testkit::NginxFront::executable().empty()) {
    testkit::TempDir nginxDir("fetelune-bench-nginx");
    testkit::NginxFront nginx(nginxDir.path(), {port}, dir.path() + "/media", {.staticDir = dir.path() + "/static"});
    double cpu0 = cpuSeconds(nginx.pid());
    Result r = runScenario(nginx.port(), n, opt.seconds, staticFile);
    double cpuPer = r.requests ? 1e6 * (cpuSeconds(nginx.pid()) - cpu0) / double(r.requests) : 0;
    report(backend, "nginx", n, r, scope, "static file; the anchor").counters["cpu_us"] = cpuPer;
    if (getinfoFigure < figures.size() && cpuPer > 0)
      figures[getinfoFigure].counters["server_cpu_x_nginx"] = cpuPerGetinfo / cpuPer;
    std::printf("%-9s CPU a request: nginx static %.1f us, ours static %.1f us, ours getinfo %.1f us (%.1f x nginx)\n",
                backend.c_str(), cpuPer, cpuPerStatic, cpuPerGetinfo, cpuPer > 0 ? cpuPerGetinfo / cpuPer : 0);
    errors += r.errors;
  } else if (wanted(opt, "nginx")) {
    std::printf("%-9s nginx    not run: nginx is not installed (scripts/deps installs it)\n", backend.c_str());
  }
  std::printf("%-9s errors: %ld\n", backend.c_str(), errors);
  return errors ? 1 : 0;
}

// Requests a second through nginx (the shipped locations, 4 workers, keep-alive to the servers)
// in front of one, two and three servers on one PostgreSQL database and one media folder.
int runProxy(const Options& opt) {
  if (testkit::NginxFront::executable().empty()) {
    std::fprintf(stderr, "proxy: nginx is not installed (scripts/deps installs nginx-light)\n");
    return 1;
  }
  std::unique_ptr<testkit::PgCluster> pg;
  std::string db = databaseFor("postgres", pg);
  testkit::TempDir dir("fetelune-bench-proxy");
  if (testkit::runAdmin(dir.path(), db, {"seed-bulk", "alvetta", "10000"}) != 0) {
    std::fprintf(stderr, "seeding failed\n");
    return 1;
  }
  std::vector<std::unique_ptr<testkit::ServerProcess>> servers;
  std::vector<int> ports;
  for (int i = 0; i < 3; ++i) {
    servers.push_back(std::make_unique<testkit::ServerProcess>(
        dir.path(), db,
        std::vector<std::string>{"--trust-proxy", "--media-accel", "/_fetelune_media/", "--ids-per-hour", "0",
                                 "--ids-per-day", "0", "--db-pool", "16"}));
    ports.push_back(servers.back()->port());
  }
  httplib::Client setup("127.0.0.1", ports[0]);
  GalleryRequests q = galleryRequests(setup, 10000, base64Encode(typicalPicture()),
                                      base64Encode(drawSweet("brisomel", 3, 192, 225)));
  const std::pair<const char*, const Request*> scenarios[] = {
      {"getinfo", &q.getinfo}, {"good", &q.good}, {"upload", &q.upload}, {"media", &q.media}};
  long errors = 0;
  testkit::NginxShape shape;
  shape.workers = 4;
  shape.keepalive = 64;
  for (size_t n = 1; n <= servers.size(); ++n) {
    testkit::TempDir nginxDir("fetelune-bench-nginx");
    testkit::NginxFront front(nginxDir.path(), std::vector<int>(ports.begin(), ports.begin() + long(n)),
                              dir.path() + "/media", shape);
    for (auto& [name, request] : scenarios) {
      Result r = runScenario(front.port(), opt.connections, opt.seconds, *request);
      report("nginx+" + std::to_string(n), name, opt.connections, r);
      errors += r.errors;
    }
  }
  std::printf("proxy     errors: %ld\n", errors);
  return errors ? 1 : 0;
}

int runMemory(const std::string& backend, const Options& opt) {
  std::unique_ptr<testkit::PgCluster> pg;
  std::string db = databaseFor(backend, pg);
  testkit::TempDir dir("fetelune-bench");
  testkit::ServerProcess server(dir.path(), db);
  std::string picture = drawNoise(800, 800, 7);
  httplib::Params form{{"proc", "upload"}, {"app_id", "alvetta"}, {"user_id", "bench"},
                       {"image", base64Encode(picture)}, {"thumbnail", base64Encode(drawNoise(96, 96, 8))}};
  double before = server.memoryMb("VmRSS"), cpuBefore = cpuSeconds(server.pid());
  auto start = Clock::now();
  const int connections = 16;
  std::atomic<int> next{0}, failed{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_read_timeout(60);
      while (next++ < opt.uploads)
        if (!answeredTrue(client.Post(kHandler, form))) ++failed;
    });
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  double right = server.memoryMb("VmRSS");
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the server may give memory back after answering
  const double cpuMs = 1000 * (cpuSeconds(server.pid()) - cpuBefore) / opt.uploads;
  std::printf("%-9s memory   %d uploads of %.2f MB, %d connections, %.1f s, server CPU %.1f ms an upload, %d errors\n",
              backend.c_str(), opt.uploads, picture.size() / 1048576.0, connections, seconds, cpuMs, failed.load());
  const double peak = server.memoryMb("VmHWM"), later = server.memoryMb("VmRSS");
  std::printf("%-9s memory   server RSS before %.0f MB, peak %.0f MB, right after %.0f MB, a second later %.0f MB\n",
              backend.c_str(), before, peak, right, later);
  figures.push_back({backend + "/memory/" + std::to_string(opt.uploads) + " uploads", "server CPU an upload", cpuMs,
                     {{"rss_before_mb", before}, {"rss_peak_mb", peak}, {"rss_right_after_mb", right},
                      {"rss_a_second_later_mb", later}, {"errors", double(failed.load())}}});
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--benchmark_out=", 0) == 0) out = a.substr(16);
    if (a.rfind("--benchmark", 0) == 0) continue;
    if (a == "--seconds" && i + 1 < argc) opt.seconds = std::atof(argv[++i]);
    else if (a == "--connections" && i + 1 < argc) opt.connections = std::atoi(argv[++i]);
    else if (a == "--db" && i + 1 < argc) opt.db = argv[++i];
    else if (a == "--only" && i + 1 < argc) opt.only = argv[++i];
    else if (a == "--uploads" && i + 1 < argc) opt.uploads = std::atoi(argv[++i]);
    else if (a == "--rows" && i + 1 < argc) {
      opt.rows.clear();
      for (std::istringstream list(argv[++i]); std::getline(list, a, ',');) opt.rows.push_back(std::atol(a.c_str()));
    }
    else {
      std::fprintf(stderr, "usage: bench_server_load [--seconds N] [--connections N] [--db sqlite|postgres|both] [--only NAME]\n"
                           "                         [--uploads N] [--rows N[,N...]]\n");
      return 2;
    }
  }
  bool load = false;
  for (const char* name : {"static", "getinfo", "good", "upload", "nginx"}) load = load || wanted(opt, name);
  int rc = 0;
  for (std::string b : {"sqlite", "postgres"}) {
    if (opt.db != "both" && opt.db != b) continue;
    if (load)
      for (long rows : opt.rows) rc |= runOn(b, rows, opt);
    if (wanted(opt, "memory")) rc |= runMemory(b, opt);
  }
  if (wanted(opt, "proxy") && opt.db != "sqlite") rc |= runProxy(opt);
  if (!out.empty()) writeFigures(out);
  return rc;
}
