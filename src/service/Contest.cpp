/*
 * Keeps one process-wide contest state, filled by answers from the server's handler and read by
 * static getters. A request goes out through post; its answer comes back to hNetwork, which checks
 * it and passes a successful one to ProcessPostData, where the fields, the saved record and the
 * one-shot flags are updated. Init must come first, because it creates the network and the record:
 * before it, post sends nothing. The common id, user name and next upload date are kept in the
 * record; the rest lives in memory until Reset.
 */
#include "service/Contest.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

#include "core/SaveData.h"
#include "network/Settings.h"
#include "runtime/trace.h"
#include "service/HandlerAnswer.h"
#include "service/Platebook.h"

namespace {

constexpr const char* HANDLER = "PlatebookHandler.php";

struct State {
  std::string appId;
  std::unique_ptr<Network> network;
  std::unique_ptr<SaveData> record;
  std::int64_t id = 0;
  std::string table, title, url, start, end, subId;
  rt::Value contestList;  // null until the first InitSub
  bool initialized = false;
  bool existsContestInfo = false;
  bool contestUpdated = false, userUpdated = false, subUpdated = false;
  Contest::NameAnswer nameAnswer = Contest::NameAnswer::None;
};

State& state() {
  static State s;
  return s;
}

// Held apart from State, so a replaced clock outlives Reset.
Contest::DateSource& dateSource() {
  static Contest::DateSource source;
  return source;
}

std::string handlerURL() { return Settings::serverURL() + HANDLER; }

// True means the request was handed to the network, not that it succeeded. The fields must hold
// "proc", which the answer is matched against.
bool post(rt::Value::Map fields) {
  auto& s = state();
  if (!s.network) {
    rt::trace("Contest: not initialised, " + fields["proc"].asString() + " not sent");
    return false;
  }
  s.network->POST(handlerURL(), rt::Value(std::move(fields)));
  return true;
}

const rt::Value& recordField(const char* key) {
  static const rt::Value none = rt::Value::undefined();
  return state().record ? state().record->data().at(key) : none;
}

// The record must exist, so callers check it first. Each change is written out at once.
void storeInRecord(const char* key, rt::Value v) {
  auto& rec = *state().record;
  rec.data()[key] = std::move(v);
  rec.write();
}

// The common id request: the gallery user ids of every sub-game let the server join them up.
void askCommonId(const std::vector<std::string>& subIds) {
  if (!Contest::commonId().empty()) return;
  rt::Value::Map fields;
  for (const auto& table : subIds) {
    SaveData net(SaveData::DIR_LIBRARY, Platebook::netRecordName(table));
    net.read();
    const std::string& userId = net.data().at("userId").asString();
    // A sub-game without a user id is left out; the request is sent even when none has one.
    if (!userId.empty()) fields.set(table, userId);
  }
  fields.set("proc", "getcommonid");
  fields.set("app_id", state().appId);
  post(std::move(fields));
}

bool takeFlag(bool State::*flag) {
  bool was = state().*flag;
  state().*flag = false;
  return was;
}

// The "-" separated field n of the end date, or "".
std::string endField(int n) {
  // For "2024-03-05" and n = 1, from moves to 5 and the next "-" is at 7, giving "03". For n = 2,
  // from is 8 and no "-" follows, so the rest, "05", is taken.
  std::string ymd = Contest::endYMD();
  std::size_t from = 0;
  for (int i = 0; i < n; ++i) {
    from = ymd.find('-', from);
    if (from == std::string::npos) return {};
    ++from;
  }
  return ymd.substr(from, ymd.find('-', from) - from);
}

// "2024-03-05 18:00:00" as local time, in ms since 1970; NaN when it is not such a text.
double localTimeOf(const std::string& text) {
  std::tm local{};
  char rest = 0;
  // The seventh conversion catches trailing text: "2024-03-05 18:00:00" converts six fields and
  // passes, while an added "x" makes seven and gives NaN.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                  &local.tm_min, &local.tm_sec, &rest) != 6)
    return std::nan("");
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;  // whichever offset holds then
  std::time_t t = std::mktime(&local);
  return t == std::time_t(-1) ? std::nan("") : double(t) * 1000;
}

}  // namespace

void Contest::Init(const std::string& appId, const std::vector<std::string>& subIds) {
  auto& s = state();
  if (s.initialized) return;
  s.appId = appId;
  s.network = std::make_unique<Network>(hNetwork);
  s.record = std::make_unique<SaveData>(SaveData::DIR_LIBRARY, appId + "_contest.dat", 0);
  auto& data = s.record->data();
  // Defaults go in before the read, for a record that does not exist yet. An upload date of now
  // lets the first entry go out at once, as isUploadable accepts an equal time.
  data["commonId"] = "";
  data["userName"] = "";
  data["uploadableDate"] = rt::Value::date(now());
  s.record->read();
  askCommonId(subIds);
  s.initialized = true;
}

void Contest::GetCommonId(const std::vector<std::string>& subIds) {
  if (state().initialized) askCommonId(subIds);
}

void Contest::InitSub(const std::string& subId) {
  auto& s = state();
  // Set before the request, because hNetwork compares it with the request's table to drop the
  // answer for a sub-game left meanwhile.
  s.subId = subId;
  s.contestList = rt::Value::Array{};
  post({{"proc", "getsub"}, {"table", subId}});
}

void Contest::GetInfo() { post({{"proc", "getcontest"}, {"app_id", state().appId}}); }

void Contest::GetUserInfo() {
  post({{"proc", "getuserinfo"}, {"app_id", state().appId}, {"common_id", commonId()}});
}

void Contest::SetUserName(const std::string& name) {
  // When nothing was sent no answer will come, so the outcome is set here; a screen polling
  // nameAnswered would otherwise keep waiting.
  if (!post({{"proc", "setusername"}, {"app_id", state().appId}, {"common_id", commonId()}, {"user_name", name}}))
    state().nameAnswer = NameAnswer::Unreached;
}

Contest::NameAnswer Contest::nameAnswered() { return std::exchange(state().nameAnswer, NameAnswer::None); }

bool Contest::isUploadable() { return recordField("uploadableDate").asDate().ms <= now(); }

bool Contest::takesEntryFor(const std::string& table) {
  const auto& s = state();
  if (!s.existsContestInfo || s.table != table) return false;
  const double end = localTimeOf(s.end);
  // The end itself is already too late. An unreadable end gives NaN, which would fail the
  // comparison, so it is let through first.
  return std::isnan(end) || now() < end;
}

void Contest::Uploaded() {
  if (!state().record) return;
  // An entry at 18:00 on 5 March stores 00:00 on 6 March, from which isUploadable is true again.
  storeInRecord("uploadableDate", rt::Value::date(nextLocalMidnight(now())));
}

std::string Contest::GetURL() {
  return Settings::serverURL() + "contest/" + state().appId + "_" + std::to_string(state().id);
}

int Contest::GetContestSubId(const std::vector<std::string>& tables) {
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (tables[i] == state().table) return int(i);
  return -1;
}

bool Contest::initialized() { return state().initialized; }
bool Contest::existsContestInfo() { return state().existsContestInfo; }
bool Contest::isHeld() { return state().existsContestInfo && state().table == state().subId; }
bool Contest::contestUpdated() { return takeFlag(&State::contestUpdated); }
bool Contest::userUpdated() { return takeFlag(&State::userUpdated); }
bool Contest::subUpdated() { return takeFlag(&State::subUpdated); }

std::string Contest::commonId() { return recordField("commonId").asString(); }
std::string Contest::userName() { return recordField("userName").asString(); }
std::int64_t Contest::id() { return state().id; }
const std::string& Contest::table() { return state().table; }
const std::string& Contest::title() { return state().title; }
const std::string& Contest::url() { return state().url; }
const std::string& Contest::start() { return state().start; }
const std::string& Contest::end() { return state().end; }
const std::string& Contest::subId() { return state().subId; }
const rt::Value& Contest::contestList() { return state().contestList; }

std::string Contest::endYMD() { return state().end.substr(0, state().end.find(' ')); }
std::string Contest::endMonth() { return endField(1); }
std::string Contest::endDate() { return endField(2); }

void Contest::hNetwork(const std::string& event, const Network::Data& data) {
  // A name change that ends in anything but the server's yes is told as such.
  auto notTaken = [&data](NameAnswer why) {
    // The proc is taken from the request, since a failed or unreadable answer may have none.
    if (data.fields.at("proc").asString() == "setusername") state().nameAnswer = why;
  };
  if (event == Network::EVENT_IOERROR) rt::trace("Contest: IO error.");
  if (event != Network::EVENT_POST_COMPLETE) {
    notTaken(NameAnswer::Unreached);
    return;
  }
  rt::trace(data.text);
  HandlerAnswer answer = HandlerAnswer::read(data);
  if (!answer.wellFormed()) {
    rt::trace("Contest: EVENT_POST_COMPLETE: " + answer.problem + " (" + answer.proc + ")");
    notTaken(NameAnswer::Unreached);
    return;
  }
  if (!answer.succeeded()) {
    rt::trace("Contest: EVENT_POST_COMPLETE: Failure (" + answer.proc + ")");
    notTaken(NameAnswer::Refused);
    return;
  }
  // A list that answers for a sub-game that is no longer open must not become the open one's.
  if (answer.proc == "getsub" && data.fields.at("table").asString() != state().subId) return;
  ProcessPostData(answer.body);
}

void Contest::ProcessPostData(const rt::Value& answer) {
  auto& s = state();
  const std::string& proc = answer.at("proc").asString();
  if (proc == "getcommonid") {
    // The id may come as a string or a number. An empty one is not stored, so a later GetCommonId
    // can still ask again.
    std::string commonId = textOf(answer.at("common_id"));
    if (!commonId.empty() && s.record) storeInRecord("commonId", commonId);
  } else if (proc == "getsub") {
    const rt::Value& list = answer.at("contest_list");
    s.contestList = list.isArray() ? list : rt::Value();
    // Raised even when the answer had no list, so that a screen waiting for it learns that the
    // answer came.
    s.subUpdated = true;
  } else if (proc == "getcontest") {
    s.existsContestInfo = answer.at("exists").toBool();
    // When no contest exists the previous one's fields stay as they were, so readers must ask
    // existsContestInfo as well.
    if (s.existsContestInfo) {
      const rt::Value& d = answer.at("data");
      s.id = d.at("id").toInt();
      s.table = textOf(d.at("table_name"));
      s.title = textOf(d.at("title"));
      s.url = textOf(d.at("url"));
      s.start = textOf(d.at("start_time"));
      s.end = textOf(d.at("end_time"));
    }
    s.contestUpdated = true;
  } else if (proc == "getuserinfo") {
    const rt::Value& name = answer.at("data").at("user_name");
    if (!name.isString() || !s.record) return;
    storeInRecord("userName", name);
    s.userUpdated = true;
  } else if (proc == "setusername") {
    const rt::Value& name = answer.at("user_name");
    // A success without a name in it counts as refused, because there is nothing to store.
    const bool taken = name.isString() && s.record;
    if (taken) storeInRecord("userName", name);
    s.nameAnswer = taken ? NameAnswer::Accepted : NameAnswer::Refused;
  }
}

void Contest::setDateSource(DateSource now) { dateSource() = std::move(now); }

double Contest::now() {
  if (dateSource()) return dateSource()();
  using namespace std::chrono;
  return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double Contest::nextLocalMidnight(double ms) {
  std::time_t t = std::time_t(std::floor(ms / 1000));
  std::tm local{};
  localtime_r(&t, &local);
  // Steps the calendar day rather than adding 24 hours, as a day can last 23 or 25 when the clocks
  // change. mktime carries the overflow: 32 March becomes 1 April.
  local.tm_mday += 1;
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;  // whichever offset holds at that midnight
  return double(std::mktime(&local)) * 1000;
}

void Contest::Reset() { state() = State(); }
