/*
 * Maps ids to SoundEX entries and turns the music, effect and slot calls into Play, FadeIn and
 * Stop on them. The music is an ordinary entry that bgm also points to, which is how StopAllSE can
 * spare it. LoadAssets gathers sounds apart from the registry and adds them together when the last
 * one has arrived. Ids that are not registered are passed over silently.
 */
#include "core/SoundManager.h"

#include "runtime/trace.h"

namespace {
constexpr const char* VARIABLE = "variable";
}

SoundManager::SoundManager(std::shared_ptr<rt::DisplayObject> top) : _top(top) {
  if (top)
    _topListener =
        top->addEventListener(rt::events::REMOVED_FROM_STAGE, [this](rt::Event&) { StopAll(); });
}

SoundManager::~SoundManager() {
  // The owner may outlive this manager, and its listener captures this; the weak pointer covers an
  // owner that went first.
  if (auto top = _top.lock()) top->removeEventListener(_topListener);
  unwatchLoads();
}

void SoundManager::Set(const std::string& id, rt::SoundPtr sound) {
  if (id.find(VARIABLE) != std::string::npos)
    rt::trace(std::string("SoundManger:IDに\"") + VARIABLE + "\"が使用されました。(" + id + ")");
  // A replaced entry falls silent in its destructor, unless something else, such as bgm, still
  // holds it.
  list[id] = std::make_shared<SoundEX>(std::move(sound));
}

void SoundManager::SetByClassName(const std::string& id, const std::string& className) {
  Set(id, rt::Sound::create(className));
}

std::shared_ptr<SoundEX> SoundManager::Get(const std::string& id) const {
  auto it = list.find(id);
  return it == list.end() ? nullptr : it->second;
}

void SoundManager::SetAssets(const std::map<std::string, rt::SoundPtr>& sounds) {
  for (const auto& [id, sound] : sounds) list[id] = std::make_shared<SoundEX>(sound);
}

void SoundManager::LoadAssets(const std::map<std::string, std::string>& addresses,
                              std::function<void()> onLoaded) {
  // An earlier call still loading is given up: its sounds would never be registered, and their
  // arrivals must not count towards this call.
  unwatchLoads();
  _numLoading = 0;
  _hLoadAssets = std::move(onLoaded);
  _loadDatas.clear();
  for (const auto& [id, address] : addresses) {
    auto sound = rt::Sound::make();
    _loadDatas[id] = sound;
    // The raw pointer serves as key and stays valid because _watched and _loadDatas both hold the
    // sound.
    const rt::Sound* key = sound.get();
    auto progress = sound->addEventListener(rt::events::PROGRESS, [this, key](rt::Event& e) {
      if (auto* p = e.as<rt::ProgressEvent>()) hProgress(*key, *p);
    });
    // Entered before load, so that hProgress finds the sound however early its progress comes.
    _watched[key] = {sound, progress};
    ++_numLoading;
    sound->load(address);
  }
}

void SoundManager::hProgress(const rt::Sound& sound, const rt::ProgressEvent& e) {
  // Arrival is recognised by the byte counts being equal, not by a completion event.
  if (e.bytesLoaded != e.bytesTotal) return;
  auto it = _watched.find(&sound);
  // A sound already counted has left _watched, so a repeated final progress event cannot lower the
  // count twice.
  if (it == _watched.end()) return;
  it->second.sound->removeEventListener(it->second.progress);
  _watched.erase(it);
  // With three addresses the count goes 3, 2, 1, 0, and the registry is filled at the third
  // arrival.
  if (--_numLoading > 0) return;
  _numLoading = 0;
  SetAssets(_loadDatas);
  // Called through a copy, since onLoaded may itself call LoadAssets, which replaces _hLoadAssets.
  if (auto onLoaded = _hLoadAssets) onLoaded();
}

void SoundManager::unwatchLoads() {
  for (auto& [key, loading] : _watched) loading.sound->removeEventListener(loading.progress);
  _watched.clear();
}

void SoundManager::PlayBGM(const std::string& id, double fadeSeconds) {
  if (id.empty() && bgm) {
    bgm->FadeIn(true, fadeSeconds);
    return;
  }
  auto next = Get(id);
  // An unknown id leaves the current music playing.
  if (!next) return;
  // The old entry lives on in the list, so letting go of bgm alone would not silence it.
  if (bgm) bgm->Stop();
  bgm = next;
  bgm->FadeIn(true, fadeSeconds);
}

void SoundManager::StopBGM(double fadeSeconds) {
  // With the default of 0 seconds the fade stops the music at once.
  if (bgm) bgm->FadeOut(fadeSeconds);
}

void SoundManager::PlaySE(const std::string& id, Callback onComplete) {
  // For an unknown id the callback is dropped and never runs.
  if (auto se = Get(id)) se->Play(false, 0, std::nullopt, std::move(onComplete));
}

void SoundManager::PlayLoop(const std::string& id, double fadeSeconds) {
  if (auto loop = Get(id)) loop->FadeIn(true, fadeSeconds);
}

void SoundManager::PlaySound(rt::SoundPtr sound, int slot, Callback onComplete) {
  // Slot 2 uses the id "variable2". An existing entry just gets the new sound, and the Play that
  // follows stops whatever the slot was playing.
  std::string id = VARIABLE + std::to_string(slot);
  if (auto entry = Get(id))
    entry->sound = std::move(sound);
  else
    Set(id, std::move(sound));
  PlaySE(id, std::move(onComplete));
}

void SoundManager::PlaySoundByClassName(const std::string& className, int slot,
                                        Callback onComplete) {
  PlaySound(rt::Sound::create(className), slot, std::move(onComplete));
}

void SoundManager::StopAllSE() {
  for (auto& [id, se] : list)
    if (se != bgm) se->Stop();
}

void SoundManager::StopAll() {
  for (auto& [id, se] : list) se->Stop();
}

void SoundManager::PauseAll() {
  for (auto& [id, se] : list) se->Pause();
}

void SoundManager::ResumeAll() {
  // Entries that were silent at PauseAll stay silent, since Pause does not mark them; one paused
  // separately beforehand does start again.
  for (auto& [id, se] : list) se->Resume();
}
