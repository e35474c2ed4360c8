/*
 * Carries out one admin command of the gallery server per call, on the data directory and database
 * the config names. runAdmin hands the arguments to run, which creates the directories, opens the
 * store and the media store, and picks a branch by the first argument. Failures travel as
 * exceptions, which runAdmin turns into a message and an exit code. Pictures are files and entries
 * are rows that refer to them by id, so seeding writes files before rows, and sweeping reads the
 * rows before it deletes files.
 */
#include "admin.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include "demo_art.h"
#include "media_store.h"
#include "png_check.h"
#include "store.h"
#include "text.h"

namespace gallery {

namespace fs = std::filesystem;

const char* kAdminUsage =
    "fetelune-server admin --data DIR [--db CONNINFO] [--fixed-time \"YYYY-MM-DD HH:MM:SS\"] COMMAND\n"
    "  contest-create TABLE TITLE START END   create a contest (times \"YYYY-MM-DD HH:MM:SS\", local); prints its id\n"
    "  contest-list                           every contest\n"
    "  contest-close ID [ENTRY_ID...]         close a contest; the entries named win, in rank order\n"
    "  reports                                entries with reports, most reported first (and how many count)\n"
    "  reporters [ID]                         every report (of entry ID): entry, time, common id, address,\n"
    "                                         whether it counts towards hiding; newest first\n"
    "  pending                                uploads waiting for approval\n"
    "  hide ID | restore ID | approve ID      take an entry out of the lists, or put it (back) in\n"
    "  set report-threshold N                 distinct reports that hide an entry (default 3)\n"
    "  set hold-uploads on|off                hold new uploads until approved (default off)\n"
    "  ads-set LANG OS FILE                   house-ad list (LANG ja|en, OS ios|and|all, FILE or - for stdin)\n"
    "  banner-add NAME FILE                   add a banner PNG, served at /sp/ad_system/banner/NAME.png\n"
    "  seed-demo                              a running demo contest, demo entries and banners (idempotent)\n"
    "  seed-bulk TABLE N                      N list-only entries, for load runs\n"
    "  recount-lists                          count the lists' entries again and mend the kept counts\n"
    "  make-png TABLE VARIANT WIDTH HEIGHT OUT  write a demo picture\n"
    "  sweep-media                            delete media files (older than a minute) no entry refers to\n";

namespace {

// Thrown for a wrong command line. It does not derive from std::exception, so runAdmin can tell it
// from a command that failed; an empty text prints the usage alone.
struct Usage {
  std::string text;
};

// Text that does not parse becomes a Usage error, so a bad id ends with exit code 2 instead of 1.
int64_t number(const std::string& s) {
  auto v = parseInt(s);
  if (!v) throw Usage{"not a number: " + s};
  return *v;
}

// Reads stdin to its end for "-". An unreadable file is a runtime_error, not Usage, since the
// command line itself was well formed.
std::string readAll(const std::string& file) {
  if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  auto b = readFile(file);
  if (!b) throw std::runtime_error("cannot read " + file);
  return *b;
}

// Keeps only well-formed "image,link" lines of http(s) addresses, one per line with LF.
std::string cleanAdList(const std::string& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Lines without a comma, blank ones among them, are dropped silently; a line with a comma but
    // a bad address fails the whole list. The split is at the first comma, so later commas stay in
    // the link.
    auto comma = line.find(',');
    if (comma == std::string::npos) continue;
    std::string img = line.substr(0, comma), link = line.substr(comma + 1);
    auto web = [](const std::string& u) { return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0; };
    if (!web(img) || !web(link) || !noControlChars(line)) throw std::runtime_error("bad ad line: " + line);
    out += line + "\n";
  }
  return out;
}

struct DemoKid {
  const char* table;
  const char* linkId;
  const char* name;
};
// The order matters: a kid's place, counted from 1, is its picture variant and the number in its
// "demo:N" good, and the first kid's entry wins the past contest.
const DemoKid kDemoKids[] = {
    {"alvetta", "demo-1", "ゆめ"},      {"alvetta", "demo-2", "はると"}, {"alvetta", "demo-3", "Mia"},
    {"alvetta", "demo-4", "さくら"},    {"brisomel", "demo-5", "そうた"}, {"brisomel", "demo-6", "Lena"},
    {"corvanti", "demo-7", "ひまり"},   {"corvanti", "demo-8", "Noah"},  {"delphira", "demo-9", "こはる"},
    {"delphira", "demo-10", "Emma"},
};

// Can be repeated: each part (running contest, entries, past contest, banners) is looked up first
// and made only where it is absent.
void seedDemo(Store& store, MediaStore& media, const Config& cfg) {
  int64_t now = nowEpoch();
  std::string today = localDate(now);
  auto contest = store.running(localDateTime(now), "alvetta");
  if (!contest) {
    // Seeded at noon on 1 June, the contest runs from 1 June 00:00:00 to 15 June 23:59:59, both
    // days included.
    int64_t id = store.createContest("alvetta", "みんなの カップケーキ コンテスト", today + " 00:00:00",
                                     localDate(now + 14 * 86400) + " 23:59:59");
    contest = store.contest(id);
    std::printf("demo contest %lld created\n", (long long)id);
  }
  // The demo kids of the contest's sweet each have an entry in it, also in a later contest.
  std::set<std::string> entered;
  for (auto& e : store.listContest(contest->id, 0, 50).entries) entered.insert(e.commonId);
  int variant = 0;
  std::vector<int64_t> firstEntries;
  for (auto& kid : kDemoKids) {
    std::string cid = store.commonIdFor({{kid.table, kid.linkId}}, {"", now}).value();
    store.setUserName(cid, kid.name);
    auto own = store.listOwn(kid.table, cid, "", 0, 1);
    bool inContest = std::string(kid.table) == contest->table;
    // Counted before the skip below, so a kid keeps its number whether or not earlier kids were
    // skipped: Lena is 6 on every run.
    ++variant;
    if (own.total > 0) firstEntries.push_back(own.entries.back().id);
    // A kid with an entry is passed over unless the contest is for its sweet and it has not
    // entered yet. With a new alvetta contest, demo-1 to demo-4 get a further entry and demo-5 to
    // demo-10 do not.
    if (own.total > 0 && (!inContest || entered.count(cid))) continue;
    bool cup = std::string(kid.table) == "alvetta";
    NewEntry e;
    e.table = kid.table;
    e.commonId = cid;
    e.userId = kid.linkId;
    e.created = now;
    e.day = today;
    e.status = "visible";
    if (inContest) {
      e.contestId = contest->id;
      e.contestKey = cid + "|" + today;
    }
    e.mediaId = MediaStore::newId();
    e.thumbId = MediaStore::newId();
    // Both files are written before the row, so a stored entry does not point at a missing
    // picture. If the insert fails, the files are left without a row, which is what sweep-media
    // removes. Thumbnails are a quarter of each side: 540x720 gives 135x180, 768x900 gives
    // 192x225.
    media.write(e.mediaId, drawSweet(kid.table, variant, cup ? 540 : 768, cup ? 720 : 900));
    media.write(e.thumbId, drawSweet(kid.table, variant, cup ? 135 : 192, cup ? 180 : 225));
    int64_t id = store.insertEntry(e);
    // A kid that already had an entry was added above; adding it here too would list it twice.
    if (own.total == 0) firstEntries.push_back(id);
    store.addGood(id, {"", "demo:" + std::to_string(variant)}, 0);
  }
  // A finished contest with a winner, so the award list and the crown have something to show.
  bool hasPast = false;
  // Any closed alvetta contest counts, also one closed by contest-close, and then no past contest
  // is made.
  for (auto& c : store.contestsOf("alvetta", localDateTime(now)))
    if (c.closed) hasPast = true;
  if (!hasPast) {
    int64_t id = store.createContest("alvetta", "はじめての カップケーキ コンテスト",
                                     localDate(now - 30 * 86400) + " 00:00:00",
                                     localDate(now - 16 * 86400) + " 23:59:59");
    // at(0) cannot fail here: every kid adds either an entry it had or the one just inserted.
    store.closeContest(id, {firstEntries.at(0)});
  }
  std::error_code ec;
  bool anyBanner = false;
  for (auto& f : fs::directory_iterator(cfg.adsDir(), ec))
    if (f.path().extension() == ".png") anyBanner = true;
  // A single PNG of any name is enough to skip all three, so banners added by hand are not joined
  // by demo ones.
  if (!anyBanner)
    for (int i = 0; i < 3; ++i)
      writeFileDurably(fs::path(cfg.adsDir()) / ("demo" + std::to_string(i) + ".png"), drawBanner(i));
  std::printf("demo gallery ready: %lld entries\n", (long long)store.countEntries());
}

void printEntries(const std::vector<ReportedEntry>& list, bool withCount) {
  for (auto& e : list) {
    std::printf("%lld\t%s\t%s\t%s", (long long)e.id, e.table.c_str(), e.status.c_str(), e.mediaId.c_str());
    if (withCount) std::printf("\t%lld reports\t%lld counting", (long long)e.reports, (long long)e.counting);
    std::printf("\n");
  }
}

int run(const Config& cfg, const std::vector<std::string>& a) {
  if (a.empty()) throw Usage{""};
  const std::string& cmd = a[0];
  // Counts the arguments after the command, hence n + 1 with a[0]. Extra arguments are not
  // refused.
  auto need = [&](size_t n) {
    if (a.size() < n + 1) throw Usage{cmd + " needs " + std::to_string(n) + " argument(s)"};
  };
  fs::create_directories(cfg.dataDir);
  fs::create_directories(cfg.adsDir());
  Store store(cfg.dataDir, cfg.db, 2);
  MediaStore media(cfg.mediaDir());

  if (cmd == "contest-create") {
    need(4);
    if (!isTable(a[1])) throw Usage{"TABLE must be alvetta, brisomel, corvanti or delphira"};
    // The fixed-width form, largest unit first, makes string order the same as time order, so >=
    // also refuses a contest of no length.
    if (!isDateTime(a[3]) || !isDateTime(a[4]) || a[3] >= a[4])
      throw Usage{"START and END must be \"YYYY-MM-DD HH:MM:SS\", START before END"};
    // The limit is in bytes, not characters: kana take three each in UTF-8, so 66 of them fit.
    if (a[2].empty() || a[2].size() > 200 || !noControlChars(a[2])) throw Usage{"bad TITLE"};
    std::printf("%lld\n", (long long)store.createContest(a[1], a[2], a[3], a[4]));
  } else if (cmd == "contest-list") {
    for (auto& c : store.allContests())
      std::printf("%lld\t%s\t%s\t%s\t%s\t%s\n", (long long)c.id, c.table.c_str(), c.start.c_str(), c.end.c_str(),
                  c.closed ? "closed" : "open", c.title.c_str());
  } else if (cmd == "contest-close") {
    need(1);
    std::vector<int64_t> winners;
    // Argument order is kept as rank order. Every id is parsed before closeContest is called, so a
    // mistyped one leaves the contest open; with no ids it closes without winners.
    for (size_t i = 2; i < a.size(); ++i) winners.push_back(number(a[i]));
    store.closeContest(number(a[1]), winners);
    std::printf("contest %s closed with %zu winner(s)\n", a[1].c_str(), winners.size());
  } else if (cmd == "reports") {
    printEntries(store.reported(), true);
  } else if (cmd == "reporters") {
    std::optional<int64_t> entry;
    if (a.size() > 1) entry = number(a[1]);
    for (auto& r : store.reports(entry))
      std::printf("%lld\t%s\t%s\t%s\t%s\n", (long long)r.entryId, localDateTime(r.created).c_str(),
                  r.commonId.empty() ? "-" : r.commonId.c_str(), r.address.empty() ? "-" : r.address.c_str(),
                  r.counting ? "counts" : "does not count");
  } else if (cmd == "pending") {
    printEntries(store.pending(), false);
  } else if (cmd == "hide" || cmd == "restore" || cmd == "approve") {
    need(1);
    // restore and approve set the same status and differ only in the message printed.
    if (!store.setStatus(number(a[1]), cmd == "hide" ? "hidden" : "visible")) throw std::runtime_error("no such entry");
    std::printf("entry %s %s\n", a[1].c_str(), cmd == "hide" ? "hidden" : cmd == "restore" ? "restored" : "approved");
  } else if (cmd == "set") {
    need(2);
    if (a[1] == "report-threshold") {
      if (number(a[2]) < 1) throw Usage{"report-threshold must be at least 1"};
      // The text as typed is stored; the parsed number serves only for the check.
      store.setSetting("report_threshold", a[2]);
    } else if (a[1] == "hold-uploads") {
      if (a[2] != "on" && a[2] != "off") throw Usage{"hold-uploads is on or off"};
      store.setSetting("hold_uploads", a[2]);
    } else {
      throw Usage{"unknown setting " + a[1]};
    }
  } else if (cmd == "ads-set") {
    need(3);
    if (a[1] != "ja" && a[1] != "en") throw Usage{"LANG is ja or en"};
    if (a[2] != "ios" && a[2] != "and" && a[2] != "all") throw Usage{"OS is ios, and or all"};
    // The whole list is read and checked before it is stored, so one bad line leaves the previous
    // list in place.
    std::string list = cleanAdList(readAll(a[3]));
    // "ja all" writes ads.ja and "ja ios" writes ads.ja.ios. Setting "all" leaves the lists of
    // single systems as they are.
    store.setSetting(a[2] == "all" ? "ads." + a[1] : "ads." + a[1] + "." + a[2], list);
  } else if (cmd == "banner-add") {
    need(2);
    bool okName = !a[1].empty() && a[1].size() <= 64;
    // The name becomes a file name in the ads directory; with no dot or slash allowed, it cannot
    // lead to another one.
    for (char c : a[1]) okName = okName && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-');
    if (!okName) throw Usage{"NAME is 1 to 64 of a-z 0-9 _ -"};
    std::string png = readAll(a[2]);
    if (auto p = checkPng(png, 2048); !p.ok) throw std::runtime_error(a[2] + ": " + p.error);
    writeFileDurably(fs::path(cfg.adsDir()) / (a[1] + ".png"), png);
  } else if (cmd == "seed-demo") {
    seedDemo(store, media, cfg);
  } else if (cmd == "seed-bulk") {
    need(2);
    if (!isTable(a[1])) throw Usage{"bad TABLE"};
    store.seedBulk(a[1], number(a[2]));
  } else if (cmd == "recount-lists") {
    std::printf("%lld kept count(s) were wrong\n", (long long)store.recountLists());
  } else if (cmd == "make-png") {
    need(5);
    writeFileDurably(a[5], drawSweet(a[1], int(number(a[2])), int(number(a[3])), int(number(a[4]))));
  } else if (cmd == "sweep-media") {
    // Holds picture and thumbnail ids alike, since both kinds of file lie under the media
    // directory and either would otherwise look unused.
    std::set<std::string> used;
    for (auto& [m, t] : store.allMedia()) {
      used.insert(m);
      used.insert(t);
    }
    size_t removed = media.sweepTemporaries();
    std::error_code ec;
    // Young files may belong to an upload whose row is being written right now.
    auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    // The error_code forms keep a directory error from throwing; it ends the walk, and files not
    // reached stay for a later sweep.
    for (auto it = fs::recursive_directory_iterator(cfg.mediaDir(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
      std::string id = it->path().stem().string();
      // remove comes last, so it runs only for a file with a valid id that no entry uses and that
      // is old enough. A failed removal is not counted.
      if (MediaStore::validId(id) && !used.count(id) && it->last_write_time(ec) < cutoff && fs::remove(it->path(), ec))
        ++removed;
    }
    std::printf("%zu file(s) removed\n", removed);
  } else {
    throw Usage{"unknown command " + cmd};
  }
  return 0;
}

}  // namespace

// Returns 0 when the command succeeds, 1 when it fails and 2 for a wrong command line; only the
// last prints the usage.
int runAdmin(const Config& cfg, const std::vector<std::string>& args) {
  try {
    return run(cfg, args);
  } catch (const Usage& u) {
    if (!u.text.empty()) std::fprintf(stderr, "fetelune-server admin: %s\n", u.text.c_str());
    std::fputs(kAdminUsage, stderr);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fetelune-server admin: %s\n", e.what());
    return 1;
  }
}

}  // namespace gallery
