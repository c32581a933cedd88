/*
 * Stands in for three ad networks, with no real ad library behind them. Each client checks its own
 * readiness against the fill and outcome a script has set, then hands a ShownAd and an end
 * callback to AdNetworks::Present. Present records the ad and either queues the callback for the
 * next frame or keeps it with a placeholder panel. BeginFrame drives the rest: it runs the
 * callbacks that are due, lets the AdColony client serve its requests and closes a placeholder
 * whose time is up. An ad's end is thus not reported inside the call that showed it.
 */
#include "platform/ads/simulated_ads.h"

#include <algorithm>
#include <set>

#include "platform/core/engine_log.h"
#include "platform/services/debug_log.h"
#include "platform/ui/widgets.h"

namespace qh {

namespace {

// Indexed by the numeric value of AdNetworkId, so the order here must stay that of the enum:
// Engine 0, AdColony 1, Chartboost 2.
constexpr const char* kNetworkNames[] = {"engine", "adcolony", "chartboost"};
// What a simulated rewarded video pays, as the networks report it; the game pays its own reward.
constexpr const char* kRewardName = "reward";
constexpr int kRewardAmount = 1;

void Say(Engine& engine, const std::string& line) {
  engine.log().Log(line);
}

}  // namespace

const char* AdNetworkName(AdNetworkId network) {
  return kNetworkNames[static_cast<int>(network)];
}

// The match is exact and case-sensitive: "adcolony" is found at index 1, which is cast back to
// AdNetworkId::AdColony. The bound of 3 is the length of kNetworkNames and has to grow with it.
std::optional<AdNetworkId> AdNetworkNamed(std::string_view name) {
  for (int i = 0; i < 3; ++i)
    if (name == kNetworkNames[i]) return static_cast<AdNetworkId>(i);
  return std::nullopt;
}

const char* AdKindName(AdKind kind) {
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}

std::optional<AdKind> AdKindNamed(std::string_view name) {
  if (name == "interstitial") return AdKind::Interstitial;
  if (name == "rewarded") return AdKind::Rewarded;
  return std::nullopt;
}

// ------------------------------------------------------------------------------------------ placement states

void AdPlacementStates::SetFill(const std::string& placement, std::optional<AdKind> kind, bool fill) {
  // The first mention of a placement creates its state with the defaults (fill for both kinds,
  // Finish), so only what is said here differs from them.
  State& s = states_[placement];
  if (!kind || *kind == AdKind::Interstitial) s.interstitialFill = fill;
  if (!kind || *kind == AdKind::Rewarded) s.rewardedFill = fill;
  // Naming a kind also fixes the kind of the placement, which the engine and AdColony clients
  // prefer to their own guess. After SetFill("a", Rewarded, false) the interstitial fill is still
  // true, yet the engine's IsReady("a") asks for rewarded fill and gets false. Without a kind, one
  // said earlier stays.
  if (kind) s.kind = kind;
}

void AdPlacementStates::SetOutcome(const std::string& placement, RewardedOutcome outcome) {
  State& s = states_[placement];
  s.outcome = outcome;
  // Only a rewarded video has an outcome to choose, so this replaces a kind said before.
  s.kind = AdKind::Rewarded;
}

bool AdPlacementStates::HasFill(const std::string& placement, std::optional<AdKind> kind) const {
  auto it = states_.find(placement);
  // A placement nobody spoke of has fill, so a script needs to name only the exceptions.
  if (it == states_.end()) return true;
  const State& s = it->second;
  if (!kind) return s.interstitialFill && s.rewardedFill;
  return *kind == AdKind::Interstitial ? s.interstitialFill : s.rewardedFill;
}

// Reading the outcome does not use it up: it holds for later videos at the placement until
// SetOutcome changes it.
RewardedOutcome AdPlacementStates::Outcome(const std::string& placement) const {
  auto it = states_.find(placement);
  return it == states_.end() ? RewardedOutcome::Finish : it->second.outcome;
}

std::optional<AdKind> AdPlacementStates::SaidKind(const std::string& placement) const {
  auto it = states_.find(placement);
  return it == states_.end() ? std::nullopt : it->second.kind;
}

// ------------------------------------------------------------------------------------------ the engine's ads

// Placements load themselves once the service is initialised; one that is showing is not ready until it
// closes, and then loads its next ad at once.
class SimulatedEngineAds : public EngineAdsService {
 public:
  // Only the reference may be kept here. The AdNetworks constructor makes its clients before its
  // states_ and queues are constructed, so calling into networks_ from a client's constructor
  // would touch members that do not exist yet.
  explicit SimulatedEngineAds(AdNetworks& networks) : networks_(networks) {}

  void Initialize(const std::string& appId, bool) override {
    // A later call with an empty id also undoes an earlier successful one.
    initialized_ = !appId.empty();
    if (!initialized_) Say(networks_.engine(), "engine ads: no app id; the service stays uninitialised");
  }
  bool isInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override {
    return initialized_ && !showing_.count(placement) && States().HasFill(placement, KindOf(placement));
  }
  void Show(const std::string& placement) override { Show(placement, nullptr); }
  void Show(const std::string& placement, std::function<void(ShowResult)> resultCallback) override {
    if (!IsReady(placement)) {
      Say(networks_.engine(), "engine ads: placement \"" + placement + "\" is not ready");
      // The failure waits a frame just as a success does, so the caller gets its result after Show
      // has returned in both cases.
      if (resultCallback) networks_.NextFrame([resultCallback] { resultCallback(ShowResult::Failed); });
      return;
    }
    // A placement shown with a result callback is a rewarded one, unless the script said otherwise.
    const AdKind kind =
        States().SaidKind(placement).value_or(resultCallback ? AdKind::Rewarded : AdKind::Interstitial);
    // Marked before Present, because Present may close another placeholder and run that ad's end
    // callback at once; the callback must already find this placement not ready.
    showing_.insert(placement);
    // Read when the ad is shown, so a script that changes the outcome while the ad is up affects
    // the next show, not this one.
    const RewardedOutcome outcome = States().Outcome(placement);
    networks_.Present({AdNetworkId::Engine, placement, kind},
                      [this, placement, kind, outcome, resultCallback] {
                        // Cleared before the result is reported, so that the callback can show the
                        // same placement again.
                        showing_.erase(placement);
                        if (!resultCallback) return;
                        ShowResult result = ShowResult::Finished;
                        // The outcome counts for rewarded ads only. If a script sets Skip and
                        // afterwards names the placement interstitial, the ad still ends as
                        // Finished.
                        if (kind == AdKind::Rewarded)
                          result = outcome == RewardedOutcome::Skip   ? ShowResult::Skipped
                                   : outcome == RewardedOutcome::Fail ? ShowResult::Failed
                                                                      : ShowResult::Finished;
                        resultCallback(result);
                      });
  }

 private:
  const AdPlacementStates& States() const { return networks_.states(AdNetworkId::Engine); }
  std::optional<AdKind> KindOf(const std::string& placement) const { return States().SaidKind(placement); }

  AdNetworks& networks_;
  bool initialized_ = false;
  std::set<std::string, std::less<>> showing_;
};

// ------------------------------------------------------------------------------------------------- AdColony

// A request loads one ad of the zone on the next frame that the zone has fill (a request made while it has
// none waits for it). A loaded ad can be shown once; after that it is spent. The zones after the first of
// the configuration are its rewarded (V4VC) zones, unless the script says otherwise.
class SimulatedAdColony : public AdColonyClient {
 public:
  explicit SimulatedAdColony(AdNetworks& networks) : networks_(networks) {}

  void Configure(const std::string& appId, const AdColonyAppOptions*,
                 const std::vector<std::string>& zoneIds) override {
    // The zone list is replaced whole. Its order matters, since KindOf takes the first zone for an
    // interstitial one.
    configured_ = !appId.empty();
    zones_ = zoneIds;
  }
  bool isConfigured() const override { return configured_; }

  void RequestInterstitialAd(const std::string& zoneId, const AdColonyAppOptions*) override {
    if (!configured_ || std::find(zones_.begin(), zones_.end(), zoneId) == zones_.end()) {
      Say(networks_.engine(), "adcolony: zone \"" + zoneId + "\" is not configured; its request is dropped");
      return;
    }
    // Stamped with the current frame: a request made in frame 10 is served in frame 11 at the
    // earliest. Each request has its own entry, so two for one zone load two ads.
    pending_.push_back({zoneId, networks_.frameNow()});
  }

  bool ShowAd(const AdColonyInterstitial& ad) override {
    auto it = loaded_.find(ad.id);
    if (it == loaded_.end() || !States().HasFill(ad.zoneId, KindOf(ad.zoneId))) {
      Say(networks_.engine(), "adcolony: the ad of zone \"" + ad.zoneId + "\" cannot be shown");
      return false;
    }
    // Spent before it is presented, so a second ShowAd with the same id fails. A refusal for want
    // of fill returns earlier and leaves the ad loaded.
    loaded_.erase(it);
    const AdKind kind = KindOf(ad.zoneId);
    const RewardedOutcome outcome = States().Outcome(ad.zoneId);
    networks_.Present({AdNetworkId::AdColony, ad.zoneId, kind}, [this, ad, kind, outcome] {
      // The reward is reported before the close, and also for a skipped or failed video, then with
      // false as its success flag. The ad is captured by value because the caller's reference may
      // be gone by then.
      if (kind == AdKind::Rewarded)
        OnRewardGranted.Call(ad.zoneId, outcome == RewardedOutcome::Finish, kRewardName, kRewardAmount);
      OnClosed.Call(ad);
    });
    return true;
  }

  // Loads what was requested before this frame, where the zone has fill now.
  void ServeRequests(long long frame) {
    if (pending_.empty()) return;  // asked every frame, and most have nothing asked for
    // The requests are sorted into two lists before any handler runs. A handler may request again,
    // which appends to pending_, and that would invalidate a loop still walking it.
    std::vector<Pending> serve, keep;
    for (Pending& p : pending_)
      (p.frame < frame && States().HasFill(p.zoneId, KindOf(p.zoneId)) ? serve : keep).push_back(p);
    pending_ = std::move(keep);
    for (Pending& p : serve) {
      AdColonyInterstitial ad{++lastId_, p.zoneId};
      // Entered in loaded_ before the handlers are called, so a handler can show the ad straight
      // away.
      loaded_[ad.id] = ad.zoneId;
      OnRequestInterstitial.Call(ad);
    }
  }

  // Ends a loaded ad's life: it cannot be shown, and the client says so.
  void Expire(const std::string& zoneId) {
    for (auto it = loaded_.begin(); it != loaded_.end();) {
      if (it->second != zoneId) {
        ++it;
        continue;
      }
      // Copied out first, since the erase destroys the entry. The reports are queued, so no
      // handler can change loaded_ during this loop.
      AdColonyInterstitial ad{it->first, it->second};
      it = loaded_.erase(it);
      networks_.NextFrame([this, ad] { OnExpiring.Call(ad); });
    }
  }

 private:
  struct Pending {
    std::string zoneId;
    long long frame;
  };
  const AdPlacementStates& States() const { return networks_.states(AdNetworkId::AdColony); }
  // A kind said by a script wins; otherwise the position decides. With zones {"a", "b", "c"}, "a"
  // is an interstitial and "b" and "c" are rewarded; a zone not in the list counts as an
  // interstitial.
  AdKind KindOf(const std::string& zoneId) const {
    if (auto said = States().SaidKind(zoneId)) return *said;
    auto at = std::find(zones_.begin(), zones_.end(), zoneId);
    return at != zones_.end() && at != zones_.begin() ? AdKind::Rewarded : AdKind::Interstitial;
  }

  AdNetworks& networks_;
  bool configured_ = false;
  std::vector<std::string> zones_;
  std::vector<Pending> pending_;
  std::map<int, std::string> loaded_;  // id -> zone
  // Raised before use, so the first ad has id 1. Ids are not handed out again, which keeps a spent
  // ad from matching a newer one.
  int lastId_ = 0;
};

// ----------------------------------------------------------------------------------------------- Chartboost

// A cache asked for at a location holds there until an ad is shown from it; it is ready whenever the
// location has fill of that kind.
class SimulatedChartboost : public ChartboostClient {
 public:
  explicit SimulatedChartboost(AdNetworks& networks) : networks_(networks) {}

  void CacheInterstitial(const std::string& location) override {
    // The cache is a set, so asking twice for the same location and kind still gives one ad to
    // show.
    cached_.insert({location, AdKind::Interstitial});
  }
  void CacheRewardedVideo(const std::string& location) override {
    cached_.insert({location, AdKind::Rewarded});
  }
  bool HasInterstitial(const std::string& location) const override {
    return Has(location, AdKind::Interstitial);
  }
  bool HasRewardedVideo(const std::string& location) const override {
    return Has(location, AdKind::Rewarded);
  }

  void ShowInterstitial(const std::string& location) override {
    // With nothing to take, the call ends with a log line and no dismissal is reported.
    if (!Take(location, AdKind::Interstitial)) return;
    networks_.Present({AdNetworkId::Chartboost, location, AdKind::Interstitial},
                      [this, location] { didDismissInterstitial.Call(location); });
  }
  void ShowRewardedVideo(const std::string& location) override {
    if (!Take(location, AdKind::Rewarded)) return;
    const RewardedOutcome outcome = networks_.states(AdNetworkId::Chartboost).Outcome(location);
    networks_.Present({AdNetworkId::Chartboost, location, AdKind::Rewarded}, [this, location, outcome] {
      // Completion comes before dismissal and only for Finish; the dismissal is reported for every
      // outcome.
      if (outcome == RewardedOutcome::Finish) didCompleteRewardedVideo.Call(location, kRewardAmount);
      didDismissRewardedVideo.Call(location);
    });
  }

 private:
  // Cache and fill are separate conditions. Withdrawing the fill hides a cached ad, and giving it
  // back makes the ad ready without another cache call.
  bool Has(const std::string& location, AdKind kind) const {
    return cached_.count({location, kind}) &&
           networks_.states(AdNetworkId::Chartboost).HasFill(location, kind);
  }
  bool Take(const std::string& location, AdKind kind) {
    if (!Has(location, kind)) {
      Say(networks_.engine(),
          std::string("chartboost: no ") + AdKindName(kind) + " ad cached at \"" + location + "\"");
      return false;
    }
    cached_.erase({location, kind});
    return true;
  }

  AdNetworks& networks_;
  std::set<std::pair<std::string, AdKind>> cached_;
};

// --------------------------------------------------------------------------------------------- the networks

AdNetworks::AdNetworks(Engine& engine)
    : engine_(engine),
      engineAds_(std::make_unique<SimulatedEngineAds>(*this)),
      adColony_(std::make_unique<SimulatedAdColony>(*this)),
      chartboost_(std::make_unique<SimulatedChartboost>(*this)) {}

// Defined here because the header only forward-declares the client classes, and unique_ptr needs
// the complete types to delete them.
AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::Of(Engine& engine) {
  return engine.System<AdNetworks>();
}

EngineAdsService& AdNetworks::engineAds() {
  return *engineAds_;
}
AdColonyClient& AdNetworks::adColony() {
  return *adColony_;
}
ChartboostClient& AdNetworks::chartboost() {
  return *chartboost_;
}

size_t AdNetworks::ShownCount(AdNetworkId network, std::string_view placement,
                              std::optional<AdKind> kind) const {
  return std::count_if(shown_.begin(), shown_.end(), [&](const ShownAd& s) {
    return s.network == network && s.placement == placement && (!kind || s.kind == *kind);
  });
}

void AdNetworks::ExpireAdColonyAds(const std::string& zoneId) {
  adColony_->Expire(zoneId);
}

long long AdNetworks::frameNow() const {
  return engine_.time().frameCount;
}

void AdNetworks::NextFrame(std::function<void()> fn) {
  due_.push_back({frameNow(), std::move(fn)});
}

void AdNetworks::Present(ShownAd ad, std::function<void()> ended) {
  // Recorded before it is presented, so ShownCount includes an ad that is still up.
  shown_.push_back(ad);
  if (!panelSeconds_) {
    NextFrame(std::move(ended));
    return;
  }
  // One placeholder at a time: an ad shown over another closes the one below first.
  ClosePlaceholder();
  // Must be set before OpenPanel, which stores the panel in it. With the clock at 12 and 5 seconds
  // asked for, closesAt is 17.
  placeholder_ = Placeholder{engine_.time().realtimeSinceStartup + *panelSeconds_, std::move(ended), {}};
  OpenPanel(ad);
}

void AdNetworks::UsePlaceholderPanel(float seconds) {
  // A negative time counts as 0, which still opens a panel; the next check in BeginFrame closes
  // it. A placeholder already up keeps its closing time.
  panelSeconds_ = std::max(0.f, seconds);
}

void AdNetworks::ClosePlaceholder() {
  if (!placeholder_) return;
  // The callback is moved out and the placeholder reset before the callback runs, because it may
  // show another ad and so fill placeholder_ again. A reset afterwards would throw that new
  // placeholder away.
  std::function<void()> ended = std::move(placeholder_->ended);
  DropPanel();
  placeholder_.reset();
  Say(engine_, "placeholder ad closed");
  if (ended) ended();
}

void AdNetworks::OpenPanel(const ShownAd& ad) {
  const std::string caption = std::string("placeholder ad: ") + AdNetworkName(ad.network) + " " +
                              AdKindName(ad.kind) + " \"" + ad.placement + "\"";
  Say(engine_, caption);
  GameObject& panel = engine_.CreateObject("Placeholder Ad");
  engine_.DontDestroyOnLoad(panel);
  auto& closer = panel.AddComponent<PlaceholderAd>();
  engine_.CreateObject("Caption", &panel).AddComponent<Text>().text = caption;
  auto& button = engine_.CreateObject("Close", &panel).AddComponent<Button>();
  // The operation is named by a string, which must match the one PlaceholderAd::Describe declares.
  button.onClick.AddListener(&closer, "Close");
  placeholder_->panel = Ref<GameObject>(panel);
}

void AdNetworks::DropPanel() {
  // Reads placeholder_, so it has to run before the reset. The panel may already be gone, hence
  // the check.
  if (GameObject* panel = placeholder_->panel.get()) engine_.Destroy(panel);
}

void AdNetworks::BeginFrame() {
  const long long frame = frameNow();
  // What was due before this frame runs now; what that asks for waits for the next one.
  std::vector<Due> now;
  // Entries are appended with the current frame number, so the oldest is in front and the loop can
  // stop at the first that is not older. At frame 8 an entry stamped 7 runs, and one its callback
  // adds is stamped 8 and runs at frame 9.
  while (!due_.empty() && due_.front().frame < frame) {
    now.push_back(std::move(due_.front()));
    due_.pop_front();
  }
  for (Due& d : now)
    d.fn();
  adColony_->ServeRequests(frame);
  // Checked last, so it also covers a placeholder that a callback above has just opened.
  if (placeholder_ && engine_.time().realtimeSinceStartup >= placeholder_->closesAt) ClosePlaceholder();
}

// ------------------------------------------------------------------------------------------ the placeholder

void PlaceholderAd::Close() {
  // Goes through the networks instead of destroying the panel itself, so that the ad's end is
  // reported too.
  AdNetworks::Of(engine()).ClosePlaceholder();
}

void PlaceholderAd::Describe(TypeBuilder<PlaceholderAd>& t) {
  t.Operation("Close", &PlaceholderAd::Close);
}

void RegisterAdTypes() {
  RegisterEnum<ShowResult>();
  RegisterType<PlaceholderAd>();
}

}  // namespace qh
