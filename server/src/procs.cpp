/*
 * Answers the app's requests by turning one form into one JSON object. handle picks a method by
 * the proc field; that method checks its fields, works through the store and, for pictures, the
 * media store, and returns the answer. Bad input leaves a method as a thrown Refusal, which handle
 * turns into a negative answer, so helpers can give up from any depth. The paged lists share a
 * path: fetchPage finds the page, pageAnswer wraps it and entryJson writes each entry. Procs holds
 * only references, so config, store and media must outlive it.
 */
#include "procs.h"

#include <cstdio>
#include <functional>

#include "base64.h"
#include "caller_address.h"
#include "png_check.h"
#include "text.h"
#include "user_name.h"

namespace gallery {

using nlohmann::json;

namespace {

// A proc's refusal: the handler turns it into {"result": false, "text": ...}.
struct Refusal {
  std::string text;
};

// A field sent twice counts by its first value.
std::string field(const Form& f, const std::string& name) {
  // lower_bound lands on the first of several equal keys. A missing field comes back as an empty
  // string, so callers that must tell the two apart use has.
  auto it = f.lower_bound(name);
  return it == f.end() || it->first != name ? std::string() : it->second;
}

bool has(const Form& f, const std::string& name) { return f.find(name) != f.end(); }

std::string tableField(const Form& f, const std::string& name) {
  std::string t = field(f, name);
  if (!isTable(t)) throw Refusal{name + " must be one of alvetta, brisomel, corvanti, delphira"};
  return t;
}

void requireApp(const Form& f, const Config& cfg) {
  if (field(f, "app_id") != cfg.appId) throw Refusal{"app_id must be " + cfg.appId};
}

// A caller-supplied id (user id, common id): short, printable, valid UTF-8.
std::string idField(const Form& f, const std::string& name) {
  std::string v = field(f, name);
  // An empty id passes, because several procs work without one; a method that needs an id tests
  // for empty itself.
  if (v.size() > 128 || !noControlChars(v)) throw Refusal{name + " is not a valid id"};
  return v;
}

int64_t intField(const Form& f, const std::string& name, int64_t fallback) {
  // Missing and empty both mean the fallback; text that is no number is refused rather than
  // replaced.
  if (!has(f, name) || field(f, name).empty()) return fallback;
  auto v = parseInt(field(f, name));
  if (!v) throw Refusal{name + " must be a whole number"};
  return *v;
}

int64_t defaultPageSize(const std::string& table) { return table == "corvanti" ? 6 : 8; }

// An empty list still has one (empty) page, so the app's "page / pages" never reads "1 / 0".
int64_t pageCount(int64_t total, int64_t count) { return total == 0 ? 1 : (total + count - 1) / count; }

std::string nowText() { return localDateTime(nowEpoch()); }

const char* kOneEntryADay = "only one contest entry a day; try again tomorrow";

}  // namespace

std::string Procs::publicUrl() const {
  return cfg_.publicUrl.empty() ? "http://" + cfg_.listen + ":" + std::to_string(cfg_.port) : cfg_.publicUrl;
}

std::string Procs::contestUrl(int64_t id) const {
  return publicUrl() + "/sp/app/platebook/contest/" + cfg_.appId + "_" + std::to_string(id);
}

// A Refusal's text goes to the caller as it is, while the details of other exceptions go to stderr
// and the caller gets a general sentence. An unknown proc is refused inside the try, so it takes
// the same way out.
json Procs::handle(const Form& form, const std::string& caller) {
  std::string proc = field(form, "proc");
  try {
    if (proc == "getinfo") return getInfo(form);
    if (proc == "getaward") return getAward(form);
    if (proc == "good") return good(form, caller);
    if (proc == "report") return report(form, caller);
    if (proc == "remove") return remove(form);
    if (proc == "upload") return upload(form);
    if (proc == "getcommonid") return getCommonId(form, caller);
    if (proc == "getsub") return getSub(form);
    if (proc == "getcontest") return getContest(form);
    if (proc == "getuserinfo") return getUserInfo(form);
    if (proc == "setusername") return setUserName(form);
    throw Refusal{proc.empty() ? "proc is missing" : "unknown proc"};
  } catch (const Refusal& r) {
    return {{"result", false}, {"proc", proc}, {"text", r.text}};
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fetelune-server: %s failed: %s\n", proc.c_str(), e.what());
    return {{"result", false}, {"proc", proc}, {"text", "the server could not do that now; please try again"}};
  }
}

// The uploader's ids are credentials (they allow removing and naming), so a list shows them
// only to their owner; everyone else sees a stand-in that matches nobody.
json Procs::entryJson(const Entry& e, const std::string& cid, const std::string& uid) const {
  std::string standIn = "anon" + std::to_string(e.id);
  json j = {{"id", e.id},
            {"media_id", e.mediaId},
            {"thumb_id", e.thumbId},
            {"good", e.good},
            {"user_id", !uid.empty() && uid == e.userId ? e.userId : standIn},
            {"common_id", !cid.empty() && cid == e.commonId ? e.commonId : standIn},
            {"user_name", e.userName},
            {e.table + "_award", e.awards}};
  // status appears only when it is something other than visible, and contest_id only together with
  // a non-zero rank.
  if (e.status != "visible") j["status"] = e.status;
  if (e.rank) {
    j["rank"] = e.rank;
    j["contest_id"] = e.contestId;
  }
  return j;
}

json Procs::pageAnswer(const EntryPage& page, int64_t pageNo, int64_t count, const Form& f) {
  std::string cid = field(f, "common_id"), uid = field(f, "user_id");
  json data = json::array();
  for (auto& e : page.entries) data.push_back(entryJson(e, cid, uid));
  return {{"result", true}, {"page", pageNo}, {"numPage", pageCount(page.total, count)}, {"count", count}, {"total", page.total},
          {"data", std::move(data)}};
}

// Page numbers below 0 count back from the end (the app asks for page -1 before it knows how
// many there are); so the page number is known only after counting.
template <class Fetch>
static std::pair<EntryPage, int64_t> fetchPage(int64_t pageNo, int64_t count, Fetch fetch) {
  if (pageNo >= 0) return {fetch(pageNo * count), pageNo};
  // The huge offset lies past the end of a real list, so this call serves only to learn the total.
  // With 20 entries and 8 a page there are 3 pages: -1 gives page 2 at offset 16, and -5 is raised
  // to page 0.
  int64_t p = pageCount(fetch(INT64_MAX / 2).total, count) + pageNo;
  if (p < 0) p = 0;
  return {fetch(p * count), p};
}

json Procs::getInfo(const Form& f) {
  std::string table = tableField(f, "app_id");
  std::string sort = field(f, "sort");
  int64_t count = intField(f, "count", defaultPageSize(table));
  int64_t pageNo = intField(f, "page", 0);
  if (count < 1 || count > 50) throw Refusal{"count must be from 1 to 50"};
  // With count at most 50, the largest offset asked for is 50,000,000, far from overflowing.
  if (pageNo > 1000000 || pageNo < -1000000) throw Refusal{"page is out of range"};
  std::string cid = idField(f, "common_id"), uid = idField(f, "user_id");
  std::optional<std::string> title;
  std::function<EntryPage(int64_t)> fetch;
  if (sort == "new" || sort == "pop") {
    // kind ends with this block while fetch runs later, so the lambda takes a copy; id in the
    // contest branch is copied for the same reason.
    ListKind kind = sort == "new" ? ListKind::New : ListKind::Popular;
    fetch = [&, kind](int64_t off) { return store_.list(table, kind, off, count); };
  } else if (sort == "user") {
    // With neither id there is no owner to look for, so the answer is an empty page and not a
    // refusal.
    if (cid.empty() && uid.empty()) fetch = [](int64_t) { return EntryPage{}; };
    else fetch = [&](int64_t off) { return store_.listOwn(table, cid, uid, off, count); };
  } else if (sort == "contest") {
    auto c = store_.running(nowText(), table);
    if (!c) {
      fetch = [](int64_t) { return EntryPage{}; };
    } else {
      title = c->title;
      int64_t id = c->id;
      fetch = [&, id](int64_t off) { return store_.listContest(id, off, count); };
    }
  } else {
    throw Refusal{"sort must be new, pop, user or contest"};
  }
  auto [page, p] = fetchPage(pageNo, count, fetch);
  json a = pageAnswer(page, p, count, f);
  a["proc"] = "getinfo";
  a["sort"] = sort;
  if (title) a["title"] = *title;
  return a;
}

json Procs::getAward(const Form& f) {
  // An explicit table wins over app_id; once table is sent it must be valid, even if app_id is.
  std::string table = has(f, "table") ? tableField(f, "table") : tableField(f, "app_id");
  int64_t count = intField(f, "count", defaultPageSize(table));
  int64_t pageNo = intField(f, "page", 0);
  if (count < 1 || count > 50) throw Refusal{"count must be from 1 to 50"};
  if (pageNo > 1000000 || pageNo < -1000000) throw Refusal{"page is out of range"};
  auto [page, p] = fetchPage(pageNo, count, [&](int64_t off) { return store_.listAwards(table, off, count); });
  json a = pageAnswer(page, p, count, f);
  a["proc"] = "getaward";
  return a;
}

// A known common id counts as the voter where one is sent; every limit counts by the caller's
// network as well, which asking for ids cannot multiply.
Voter Procs::voter(const Form& f, const std::string& caller) {
  std::string cid = idField(f, "common_id");
  // An unknown common id is dropped, not refused: the vote or report then goes on with the network
  // alone.
  if (!cid.empty() && !store_.userExists(cid)) cid.clear();
  return {cid, callerNetwork(caller)};
}

static int64_t entryIdField(const Form& f) {
  auto id = parseInt(field(f, "id"));
  if (!id || *id <= 0) throw Refusal{"id must be an entry id"};
  return *id;
}

json Procs::good(const Form& f, const std::string& caller) {
  std::string table = tableField(f, "app_id");
  int64_t id = entryIdField(f);
  auto e = store_.entry(id);
  // A missing entry, one in another table and one that is not visible all get the same answer, so
  // the caller cannot tell which it was.
  if (!e || e->table != table || e->status != "visible") throw Refusal{"no such entry"};
  bool counted = store_.addGood(id, voter(f, caller), cfg_.votesPerAddress);
  return {{"result", true}, {"proc", "good"}, {"id", id}, {"counted", counted}};
}

json Procs::report(const Form& f, const std::string& caller) {
  std::string table = tableField(f, "app_id");
  int64_t id = entryIdField(f);
  auto e = store_.entry(id);
  // Unlike good, this turns away only pending entries, so one with any other status can still be
  // reported.
  if (!e || e->table != table || e->status == "pending") throw Refusal{"no such entry"};
  int64_t threshold = kDefaultReportThreshold;
  // The stored setting replaces the default of 3 only when it parses to a positive number, so 0 or
  // stray text keeps 3.
  if (auto s = store_.setting("report_threshold"))
    if (auto v = parseInt(*s); v && *v > 0) threshold = *v;
  store_.report(id, voter(f, caller), {threshold, cfg_.votesPerAddress, cfg_.reporterAgeHours * 3600}, nowEpoch());
  return {{"result", true}, {"proc", "report"}, {"id", id}};
}

json Procs::remove(const Form& f) {
  std::string table = tableField(f, "app_id");
  int64_t id = entryIdField(f);
  std::string cid = idField(f, "common_id"), uid = idField(f, "user_id");
  auto e = store_.entry(id);
  if (!e || e->table != table) throw Refusal{"no such entry"};
  // Either id proves ownership. The empty tests matter: an entry stored without a user id would
  // otherwise match any caller who sent none.
  bool owner = (!cid.empty() && cid == e->commonId) || (!uid.empty() && uid == e->userId);
  if (!owner) throw Refusal{"only the child who uploaded a picture can remove it"};
  store_.removeEntry(id);
  // The row goes first: a crash between the two leaves unreferenced files, never a row
  // without its pictures.
  media_.remove(e->mediaId);
  media_.remove(e->thumbId);
  return {{"result", true}, {"proc", "remove"}, {"id", id}};
}

namespace {

json uploadAnswer(int64_t id, const std::string& mediaId, const std::string& thumbId, const std::string& status) {
  return {{"result", true}, {"proc", "upload"}, {"id", id}, {"media_id", mediaId}, {"thumb_id", thumbId},
          {"status", status}, {"text", status == "pending" ? "uploaded; shown after a check" : "uploaded"}};
}

json uploadAnswer(const Entry& e) { return uploadAnswer(e.id, e.mediaId, e.thumbId, e.status); }

}  // namespace

// Works in a fixed order: check ids and pictures, look for an earlier answer, check the contest,
// write the media, insert the row. Nothing is written until all the checks have passed.
json Procs::upload(const Form& f) {
  std::string table = tableField(f, "app_id");
  std::string uid = idField(f, "user_id"), cid = idField(f, "common_id");
  if (!cid.empty() && !store_.userExists(cid)) throw Refusal{"unknown common_id"};
  if (!has(f, "image") || !has(f, "thumbnail")) throw Refusal{"image and thumbnail are required"};
  auto image = base64Decode(field(f, "image"));
  if (!image) throw Refusal{"image is not valid Base64"};
  auto thumb = base64Decode(field(f, "thumbnail"));
  if (!thumb) throw Refusal{"thumbnail is not valid Base64"};
  if (auto p = checkPng(*image); !p.ok) throw Refusal{"image: " + p.error};
  if (auto p = checkPng(*thumb); !p.ok) throw Refusal{"thumbnail: " + p.error};

  // One reading of the clock serves created, day and the contest check, so they agree even when
  // midnight passes during the call.
  int64_t now = nowEpoch();
  NewEntry e;
  e.table = table;
  e.userId = uid;
  e.commonId = cid;
  e.uploadKey = idField(f, "upload_key");
  // The same upload again (a transfer resent after its connection broke) gets the first answer.
  if (auto first = store_.entryByUploadKey(e)) return uploadAnswer(*first);
  e.created = now;
  e.day = localDate(now);
  // -1 stands for no contest, and is also what a missing or empty field gives.
  e.contestId = intField(f, "contest_id", -1);
  if (e.contestId != -1) {
    auto c = store_.contest(e.contestId);
    std::string nowT = localDateTime(now);
    // The start counts as inside and the end as outside, so an entry at exactly the end time is
    // refused. The times are compared as text, so the stored ones need the form that localDateTime
    // gives.
    if (!c || c->closed || c->start > nowT || c->end <= nowT) throw Refusal{"that contest is not running"};
    if (c->table != table) throw Refusal{"that contest is for another sweet"};
    if (cid.empty()) throw Refusal{"a contest entry needs a common_id"};
    // The key holds the child and the local day but not the contest, so a second entry on the same
    // day is refused even for another contest.
    e.contestKey = cid + "|" + e.day;
    if (store_.contestKeyUsed(e.contestKey)) throw Refusal{kOneEntryADay};
  }
  auto hold = store_.setting("hold_uploads");
  // Only the exact value "on" holds uploads back; a missing setting or other text shows them at
  // once.
  e.status = hold && *hold == "on" ? "pending" : "visible";
  e.mediaId = MediaStore::newId();
  e.thumbId = MediaStore::newId();

  // Media first, durably; then the row. An answered upload has all three on disk.
  media_.write(e.mediaId, *image);
  media_.write(e.thumbId, *thumb);
  int64_t id;
  try {
    id = store_.insertEntry(e);
  } catch (...) {
    // The insert failed, so these files are taken away first, before the lookups below, which may
    // return or throw and so leave the method.
    media_.remove(e.mediaId);
    media_.remove(e.thumbId);
    if (auto first = store_.entryByUploadKey(e)) return uploadAnswer(*first);  // raced by itself
    // A racing entry of the same child may have taken the day's contest key since the check
    // above (the unique key refuses this one): that is the answer, not a failure.
    if (!e.contestKey.empty() && store_.contestKeyUsed(e.contestKey)) throw Refusal{kOneEntryADay};
    throw;
  }
  return uploadAnswer(id, e.mediaId, e.thumbId, e.status);
}

json Procs::getCommonId(const Form& f, const std::string& caller) {
  requireApp(f, cfg_);
  UserLinks links;
  for (auto t : kTables) {
    // Each table name doubles as the name of the field that carries the user id for that table.
    // Empty ones are skipped, so links may end up with no pairs at all.
    std::string uid = idField(f, std::string(t));
    if (!uid.empty()) links.emplace_back(std::string(t), uid);
  }
  // The app asks again at its next start and works without an id meanwhile.
  auto cid = store_.commonIdFor(links, {callerNetwork(caller), nowEpoch(), cfg_.idsPerHour, cfg_.idsPerDay});
  if (!cid) throw Refusal{"too many new ids from this address; try again later"};
  return {{"result", true}, {"proc", "getcommonid"}, {"common_id", *cid}};
}

json Procs::contestJson(const Contest& c) const {
  return {{"id", c.id},           {"table_name", c.table},  {"title", c.title},     {"url", contestUrl(c.id)},
          {"start_time", c.start}, {"end_time", c.end},    {"closed", c.closed}};
}

json Procs::getSub(const Form& f) {
  std::string table = tableField(f, "table");
  std::string now = nowText();
  json list = json::array();
  for (auto& c : store_.contestsOf(table, now)) {
    json j = contestJson(c);
    // Uses the same now as the store query, so list and flag judge by one moment; a contest that
    // ends exactly now is no longer running.
    j["running"] = !c.closed && c.end > now;
    list.push_back(std::move(j));
  }
  return {{"result", true}, {"proc", "getsub"}, {"contest_list", std::move(list)}};
}

json Procs::getContest(const Form& f) {
  requireApp(f, cfg_);
  auto c = store_.running(nowText());
  json a = {{"result", true}, {"proc", "getcontest"}, {"exists", c.has_value()}};
  if (c) a["data"] = contestJson(*c);
  return a;
}

json Procs::getUserInfo(const Form& f) {
  requireApp(f, cfg_);
  std::string cid = idField(f, "common_id");
  if (cid.empty()) throw Refusal{"common_id is required"};
  if (!store_.userExists(cid)) throw Refusal{"unknown common_id"};
  return {{"result", true}, {"proc", "getuserinfo"}, {"data", {{"user_name", store_.userName(cid)}}}};
}

json Procs::setUserName(const Form& f) {
  requireApp(f, cfg_);
  std::string cid = idField(f, "common_id");
  if (cid.empty()) throw Refusal{"common_id is required"};
  if (!store_.userExists(cid)) throw Refusal{"unknown common_id"};
  std::string why;
  // checkUserName puts the reason for a refusal in why; the name it returns, not the raw field, is
  // what gets stored and sent back.
  auto name = checkUserName(field(f, "user_name"), why);
  if (!name) throw Refusal{why};
  store_.setUserName(cid, *name);
  return {{"result", true}, {"proc", "setusername"}, {"user_name", *name}};
}

}  // namespace gallery
