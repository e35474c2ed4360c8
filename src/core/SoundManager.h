#pragma once
// The sounds of one frame object (the application, or a sub-game): a registry of named sounds,
// one of them the background music, with effects, loops, fades, and pausing and resuming of
// everything while the app is in the background.
#include <map>
#include <memory>
#include <string>

#include "core/SoundEX.h"
#include "runtime/display_object.h"

class SoundManager {
 public:
  static constexpr const char* VERSION = "1.0.0";
  static constexpr double FADE_DEFAULT_TIME = 2;  // seconds
  using Callback = SoundEX::Callback;

  // With an owner, every sound stops when the owner leaves the stage.
  explicit SoundManager(std::shared_ptr<rt::DisplayObject> top = nullptr);
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  std::map<std::string, std::shared_ptr<SoundEX>> list;
  std::shared_ptr<SoundEX> bgm;

  std::shared_ptr<rt::DisplayObject> top() const { return _top.lock(); }
  int numLoading() const { return _numLoading; }

  // Ids holding "variable" belong to PlaySound's slots; using one here is traced (and allowed).
  void Set(const std::string& id, rt::SoundPtr sound);
  void SetByClassName(const std::string& id, const std::string& className);
  std::shared_ptr<SoundEX> Get(const std::string& id) const;
  void SetAssets(const std::map<std::string, rt::SoundPtr>& sounds);
  // Loads every address and registers them all once each has arrived; then onLoaded.
  void LoadAssets(const std::map<std::string, std::string>& addresses,
                  std::function<void()> onLoaded = nullptr);

  // "" restarts the current music. Any other id stops the current music at once and fades the
  // new one in, looping; the one already playing starts over.
  void PlayBGM(const std::string& id = "", double fadeSeconds = FADE_DEFAULT_TIME);
  void StopBGM(double fadeSeconds = 0);
  // Starts the effect over, also while it still sounds.
  void PlaySE(const std::string& id, Callback onComplete = nullptr);
  void PlayLoop(const std::string& id, double fadeSeconds = FADE_DEFAULT_TIME);
  // Plays a sound as an effect in slot "variable" + slot, registering the slot the first time.
  void PlaySound(rt::SoundPtr sound, int slot = 0, Callback onComplete = nullptr);
  void PlaySoundByClassName(const std::string& className, int slot = 0,
                            Callback onComplete = nullptr);

  void StopAllSE();
  void StopAll();
  void PauseAll();
  void ResumeAll();

 private:
  struct Loading {
    rt::SoundPtr sound;
    rt::ListenerId progress;
  };

  void hProgress(const rt::Sound& sound, const rt::ProgressEvent& e);
  void unwatchLoads();

  std::weak_ptr<rt::DisplayObject> _top;
  rt::ListenerId _topListener = 0;
  std::map<std::string, rt::SoundPtr> _loadDatas;
  std::map<const rt::Sound*, Loading> _watched;  // sounds of the current load still in progress
  int _numLoading = 0;
  std::function<void()> _hLoadAssets;
};
