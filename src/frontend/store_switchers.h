#pragma once
// Scene objects shown or hidden by the store the build targets (the ad manager's market): a rate button
// that the App Store build has no use for, a label for one store only.
#include "platform/core/describe.h"

namespace qh {

class MarketSwitcher : public Behaviour {
  QH_OBJECT(MarketSwitcher, Behaviour)
 public:
  bool showOnAppstore = false;
  bool showOnAmazon = false;
  bool showOnGoogle = false;
  static void Describe(TypeBuilder<MarketSwitcher>& t);

 protected:
  void Start() override;
};

// Shown exactly when the build is (or, with the flag clear, is not) for the Amazon store.
class AmazonSwitcher : public Behaviour {
  QH_OBJECT(AmazonSwitcher, Behaviour)
 public:
  bool isAmazon = false;
  static void Describe(TypeBuilder<AmazonSwitcher>& t);

 protected:
  void Start() override;
};

// The same for the App Store.
class IOSSwitcher : public Behaviour {
  QH_OBJECT(IOSSwitcher, Behaviour)
 public:
  bool isIOS = false;
  static void Describe(TypeBuilder<IOSSwitcher>& t);

 protected:
  void Start() override;
};

}  // namespace qh
