#pragma once
// The house-ad panel: one or two banners for the maker's other apps, picked at random from a
// list the server publishes, each opening its own link when tapped. The panel is a clip with one
// slot per banner (btnAd0, btnAd1); it runs itself from the moment it is put on the stage.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/event.h"
#include "runtime/movie_clip.h"

class CAd : public rt::MovieClip {
 public:
  static constexpr const char* URL_IOS = "/sp/ad_system/link.php?os=ios";
  static constexpr const char* URL_AND = "/sp/ad_system/link.php?os=and";
  static constexpr const char* URL_IOS_EN = "/sp/ad_system_en/link.php?os=ios";
  static constexpr const char* URL_AND_EN = "/sp/ad_system_en/link.php?os=and";
  // The slot clips a panel has.
  static constexpr unsigned MAX_AD = 2;

  using TouchHandler = std::function<void(unsigned slot, const std::string& link)>;

  // The server of the ad lists (scheme and host); the app sets it from its settings before init.
  static void setBaseURL(std::string base) { baseURL = std::move(base); }
  // Chooses the list by platform and language. Android shows one banner whatever count says;
  // no panel shows more banners than it has slots.
  static void init(const std::string& platformCode, bool english = false, unsigned count = 3,
                   TouchHandler onTouched = nullptr);

  static inline std::string platform;
  static inline std::string baseURL;
  static inline std::string url;  // the list's address
  static inline unsigned numAd = 3;
  static inline bool enable = true;  // taps are taken; true again whenever a panel goes on the stage
  // Called instead of opening the link, when set.
  static inline TouchHandler hButtonTouched;

  CAd();
  explicit CAd(const rt::ClipInit& init);
  ~CAd() override;

  // Banner images and their links, paired by position, in shuffled order.
  const std::vector<std::string>& images() const { return _images; }
  const std::vector<std::string>& urls() const { return _urls; }
  unsigned loadCount() const { return _loadCount; }
  // One line per thing that happened, for debugging.
  const std::string& log() const { return _log; }

 private:
  void listen();
  void addedToStage();
  void removedFromStage();
  void listArrived(const std::string& text);
  void startLoads();
  void touchUp(double stageX, double stageY);
  void addLog(const std::string& line) { _log += line + "\n"; }
  void stopWatchingTouches();

  std::vector<std::string> _images, _urls;
  unsigned _loadCount = 0;
  std::uint64_t _loadRound = 0;  // banners of an older list count for nothing
  std::string _log;
  std::weak_ptr<rt::DisplayObject> _stage;
  rt::ListenerId _touchListener = 0;
};
