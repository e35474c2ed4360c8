#pragma once
// What must hold for the outside input the app reads: the gallery server's answers, input scripts
// and clip-library files. Each returns an empty text when the property holds, else what broke.
// Shared by the fuzz targets and the test that replays the inputs they once failed on.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/input_script.h"
#include "network/Network.h"
#include "runtime/library.h"
#include "runtime/library_format.h"
#include "runtime/storage.h"
#include "runtime/trace.h"
#include "service/Contest.h"
#include "service/HandlerAnswer.h"
#include "service/Platebook.h"

namespace fuzz {

// A storage root of its own for the gallery client's record, on a RAM disk where there is one
// (the record is written, flushed and renamed for some answers); removed at exit.
class FuzzStorage {
 public:
  static void use() {
    static const FuzzStorage storage;
    static rt::Storage files(storage.root_);
    rt::Storage::setCurrent(&files);
  }

 private:
  FuzzStorage() {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string name = (base / "fetelune-fuzz-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    root_ = name;
  }
  ~FuzzStorage() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path root_;
};

// Trace lines are dropped while one of these lives: the readers trace every answer.
struct QuietTrace {
  QuietTrace() { rt::setTraceSink([](std::string_view) {}); }
  ~QuietTrace() { rt::setTraceSink(nullptr); }
};

inline bool isGalleryProc(const std::string& proc) {
  for (const char* p : {"getinfo", "getaward", "good", "report", "remove", "upload"})
    if (proc == p) return true;
  return false;
}

// One answer, handed over as the network does: the request's proc on the input's first line, the
// answer's text after it. The contest client and a fresh gallery client (empty record) read it;
// the gallery's list answers go on to fill its page's counts and page text as the gallery screen
// does (no thumbnail cells: they would load). Every gallery request ends in exactly one event; a
// malformed answer is told apart with a reason.
inline std::string handlerAnswerProperty(std::string_view input) {
  std::size_t nl = std::min(input.find('\n'), input.size());
  std::string proc(input.substr(0, nl));
  Network::Data data{"http://127.0.0.1/sp/app/platebook/PlatebookHandler.php",
                     rt::Value::Map{{"proc", proc}, {"app_id", "alvetta"}, {"table", "alvetta"}, {"id", "e1"}},
                     std::string(input.substr(std::min(nl + 1, input.size())))};
  QuietTrace quiet;
  FuzzStorage::use();

  HandlerAnswer answer = HandlerAnswer::read(data);
  if (answer.wellFormed() != answer.body.isMap()) return "a well-formed answer is not the parsed object";
  if (!answer.wellFormed() && answer.failureText().empty()) return "a malformed answer without a reason";
  if (answer.wellFormed() && answer.body.at("proc").asString() != proc) return "accepted the answer of another proc";

  Contest::Reset();
  Contest::InitSub("alvetta");  // no record and no network: reading changes nothing on disk
  Contest::hNetwork(Network::EVENT_POST_COMPLETE, data);
  (void)Contest::GetURL();
  (void)Contest::endMonth();
  (void)Contest::endDate();
  if (Contest::end().rfind(Contest::endYMD(), 0) != 0) return "the end date is not the start of the end time";
  Contest::GetContestSubId({"alvetta", "brisomel", "corvanti", "delphira"});
  Contest::Reset();

  int events = 0;
  {
    Platebook gallery("alvetta", 30, 8, [&events](Platebook& client, const std::string& event, const rt::Value& list) {
      ++events;
      if (event == Platebook::EVENT_GETINFO) client.updatePageFrom(list);
    });
    std::vector<std::shared_ptr<rt::TextField>> goods;
    for (int i = 0; i < 8; ++i) goods.push_back(std::make_shared<rt::TextField>());
    gallery.setSocialObjects({}, goods, std::make_shared<rt::TextField>());
    gallery.hNetwork(Network::EVENT_POST_COMPLETE, data);
    for (int pos = -1; pos <= 8; ++pos) {
      gallery.getData(pos);
      gallery.doneGood(pos);
      gallery.reported(pos);
      gallery.isMine(pos);
    }
  }
  (void)rt::Storage::current().remove(rt::Storage::Library, Platebook::netRecordName("alvetta"));
  if (events != (isGalleryProc(proc) ? 1 : 0)) return "the gallery client sent " + std::to_string(events) + " events";
  return "";
}

// A script reads whole or fails naming its place; its commands come in script order, on the
// script's lines, at frames from 1 that never go back.
inline std::string inputScriptProperty(std::string_view text) {
  auto script = host::parseScript(text, "fuzz.script");
  if (!script) return script.error().rfind("fuzz.script:", 0) == 0 ? "" : "an error without its place: " + script.error();
  int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  int line = 0, frame = 1;
  for (const host::ScriptCommand& c : script.value()) {
    if (c.line <= line || c.line > lines) return "a command out of the script's lines";
    if (c.frame < frame) return "a frame number goes back";
    line = c.line;
    frame = c.frame;
  }
  return "";
}

// Drawn bitmaps are drawn when a library checks itself; beyond this many pixels in all the check is
// left out, so that a few lines asking for huge bitmaps do not take seconds and gigabytes.
inline constexpr long kDrawnPixelBudget = 1L << 20;

// A library file never stops the reader: every problem is an error naming the file and line, and
// the library built from it checks itself the same way.
inline std::string clipLibraryProperty(std::string_view text) {
  const std::string source = "fuzz/library.clips";
  auto placed = [&source](const std::vector<std::string>& errors) {
    return std::all_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(source + ":", 0) == 0; });
  };
  rt::ParsedLibrary parsed = rt::parseLibrary(text, source);
  if (!placed(parsed.errors)) return "a parse error without its place";
  long drawnPixels = 0;
  for (const auto& symbol : parsed.symbols) {
    if (!symbol || symbol->name.empty()) return "a symbol without a name";
    if (symbol->kind == rt::SymbolDef::Kind::Bitmap && symbol->path.empty())
      drawnPixels += long(std::max(symbol->size.width, 0)) * std::max(symbol->size.height, 0);
  }
  rt::Library library;
  library.loadText(std::string(text), source);
  if (drawnPixels <= kDrawnPixelBudget) library.validate();
  if (!placed(library.errors())) return "a library error without its place";
  return "";
}

}  // namespace fuzz
