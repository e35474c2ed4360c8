#pragma once
// The handler PlatebookHandler.php: one form in, one JSON object out, for every proc of the
// gallery and of the contest and identity client.
#include <nlohmann/json.hpp>
#include <string>

#include "config.h"
#include "form.h"
#include "media_store.h"
#include "store.h"

namespace gallery {

class Procs {
 public:
  Procs(const Config& cfg, Store& store, MediaStore& media) : cfg_(cfg), store_(store), media_(media) {}

  // `caller` is the caller's address: what the per-address limits count by.
  nlohmann::json handle(const Form& form, const std::string& caller);

  std::string contestUrl(int64_t id) const;
  std::string publicUrl() const;

 private:
  nlohmann::json getInfo(const Form& f);
  nlohmann::json getAward(const Form& f);
  nlohmann::json good(const Form& f, const std::string& caller);
  nlohmann::json report(const Form& f, const std::string& caller);
  nlohmann::json remove(const Form& f);
  nlohmann::json upload(const Form& f);
  nlohmann::json getCommonId(const Form& f, const std::string& caller);
  nlohmann::json getSub(const Form& f);
  nlohmann::json getContest(const Form& f);
  nlohmann::json getUserInfo(const Form& f);
  nlohmann::json setUserName(const Form& f);

  nlohmann::json entryJson(const Entry& e, const std::string& callerCommonId, const std::string& callerUserId) const;
  nlohmann::json pageAnswer(const EntryPage& page, int64_t pageNo, int64_t count, const Form& f);
  nlohmann::json contestJson(const Contest& c) const;
  Voter voter(const Form& f, const std::string& caller);

  const Config& cfg_;
  Store& store_;
  MediaStore& media_;
};

// Fixed defaults of the settings an operator can change with `admin set`.
inline constexpr int64_t kDefaultReportThreshold = 3;

}  // namespace gallery
