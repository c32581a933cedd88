#pragma once
// The simulated ad networks every launch of the game talks to: no real ad library is linked on this
// platform. A script (or a test) says, per network and placement, whether an ad can be had and how the next
// rewarded video ends; the networks keep a record of every ad they showed. What the networks report comes a
// frame later, as over the air: a requested AdColony ad loads on the next frame, and a shown ad closes and
// reports its end on the next frame. In `quiet-hours play` a shown ad is a placeholder panel instead, which
// closes itself after a few seconds or by its close button.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_clients.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"

namespace qh {

enum class AdNetworkId { Engine, AdColony, Chartboost };
enum class AdKind { Interstitial, Rewarded };
enum class RewardedOutcome { Finish, Skip, Fail };

// "engine", "adcolony", "chartboost": the names scripts use.
const char* AdNetworkName(AdNetworkId network);
std::optional<AdNetworkId> AdNetworkNamed(std::string_view name);
const char* AdKindName(AdKind kind);  // "interstitial", "rewarded"
std::optional<AdKind> AdKindNamed(std::string_view name);

struct ShownAd {
  AdNetworkId network;
  std::string placement;  // the placement, zone or location
  AdKind kind;
};

// What is said of one network's placements: fill per kind, and the end of the next rewarded videos.
class AdPlacementStates {
 public:
  // Without a kind, for both kinds.
  void SetFill(const std::string& placement, std::optional<AdKind> kind, bool fill);
  void SetOutcome(const std::string& placement, RewardedOutcome outcome);
  // Whether an ad of that kind can be had; with the kind unknown, whether one of either kind can.
  bool HasFill(const std::string& placement, std::optional<AdKind> kind) const;
  RewardedOutcome Outcome(const std::string& placement) const;
  // The kind a script gave the placement (by a kind, or by a rewarded video's end), if it gave one.
  std::optional<AdKind> SaidKind(const std::string& placement) const;

 private:
  struct State {
    bool interstitialFill = true;
    bool rewardedFill = true;
    RewardedOutcome outcome = RewardedOutcome::Finish;
    std::optional<AdKind> kind;
  };
  std::map<std::string, State, std::less<>> states_;
};

class SimulatedEngineAds;
class SimulatedAdColony;
class SimulatedChartboost;

// The networks of one launch, kept by its engine across scene loads.
class AdNetworks : public EngineSystem {
 public:
  explicit AdNetworks(Engine& engine);
  ~AdNetworks() override;
  static AdNetworks& Of(Engine& engine);

  EngineAdsService& engineAds();
  AdColonyClient& adColony();
  ChartboostClient& chartboost();

  // --- what a script says and asks
  AdPlacementStates& states(AdNetworkId network) { return states_[static_cast<int>(network)]; }
  const std::vector<ShownAd>& shown() const { return shown_; }
  // Ads shown by that network at that placement (of that kind, when given).
  size_t ShownCount(AdNetworkId network, std::string_view placement, std::optional<AdKind> kind) const;
  // Every loaded, unshown AdColony ad of the zone expires now; the client reports each on the next frame.
  void ExpireAdColonyAds(const std::string& zoneId);

  // --- how a shown ad is presented
  // From now on a shown ad is a placeholder panel that closes itself after `seconds` of real time, or when
  // its close button is pressed; until this is asked, an ad closes on the next frame without a panel.
  void UsePlaceholderPanel(float seconds);
  // Closes the placeholder ad now (its close button); nothing when none is up.
  void ClosePlaceholder();
  bool placeholderUp() const { return placeholder_.has_value(); }

  void BeginFrame() override;

  // --- for the simulated clients
  Engine& engine() { return engine_; }
  // Runs `fn` at the start of the next frame (or a later one, if this frame's start is already past).
  void NextFrame(std::function<void()> fn);
  // Records the ad as shown and presents it; `ended` reports its end when it closes.
  void Present(ShownAd ad, std::function<void()> ended);
  // The frame a request made now counts from: it is served at the start of any later frame.
  long long frameNow() const;

 private:
  void OpenPanel(const ShownAd& ad);
  void DropPanel();

  Engine& engine_;
  std::unique_ptr<SimulatedEngineAds> engineAds_;
  std::unique_ptr<SimulatedAdColony> adColony_;
  std::unique_ptr<SimulatedChartboost> chartboost_;
  AdPlacementStates states_[3];
  std::vector<ShownAd> shown_;
  struct Due {
    long long frame;  // runs at the start of a frame after this one
    std::function<void()> fn;
  };
  std::deque<Due> due_;
  std::optional<float> panelSeconds_;
  struct Placeholder {
    double closesAt;  // real time
    std::function<void()> ended;
    Ref<GameObject> panel;
  };
  std::optional<Placeholder> placeholder_;
};

// The placeholder ad's panel in play: a caption and a close button. The networks own it; its one operation is
// what the close button calls.
class PlaceholderAd : public Behaviour {
  QH_OBJECT(PlaceholderAd, Behaviour)

 public:
  void Close();
  static void Describe(TypeBuilder<PlaceholderAd>& t);
};

void RegisterAdTypes();

}  // namespace qh
