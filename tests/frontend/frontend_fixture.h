#pragma once
// A small front-end scene built in code, with the device around it (the date, the network, the browser) as
// a test sets it, and an ad manager for a given store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/app_services.h"
#include "platform/app/application.h"
#include "platform/app/web_client.h"
#include "platform/core/describe.h"
#include "platform/core/test_support.h"
#include "platform/ui/widgets.h"

namespace qh::test {

// Stands in for the ad manager where the build has none yet: a class of the manager's name with its
// single instance and its `market`, which is all the front end reads of it. Where the real manager is
// registered, the tests use that one.
class AdsManagerStandIn : public Behaviour {
 public:
  using Base = Behaviour;
  static TypeInfo& StaticType() {
    static TypeInfo t("AdsManager", &Behaviour::StaticType());
    return t;
  }
  const TypeInfo& type() const override { return StaticType(); }

  static Ref<AdsManagerStandIn> Instance;
  int market = 0;
  static void Describe(TypeBuilder<AdsManagerStandIn>& t) {
    t.StaticField("Instance", &AdsManagerStandIn::Instance).Field("market", &AdsManagerStandIn::market);
  }

 protected:
  void Awake() override { Instance = this; }
};
inline Ref<AdsManagerStandIn> AdsManagerStandIn::Instance;

struct FrontendFixture : BuiltSceneFixture {
  RecordingApplication app{&log};
  SimulatedWebClient web;

  FrontendFixture() {
    AppServices::Install(engine, app);
    AppServices::InstallWeb(engine, web);
  }

  // The ad manager for `market` (0 Google Play, 1 Amazon, 2 App Store), made first so that it is there for
  // every creation call of the scene.
  void PlaceAdManager(int market) {
    const TypeInfo* manager = TypeRegistry::Get().Find("AdsManager");
    if (!manager) {
      RegisterType<AdsManagerStandIn>();
      manager = &AdsManagerStandIn::StaticType();
    }
    GameObject& o = Object("ads");
    std::unique_ptr<qh::Object> made = manager->create();
    Component& c = o.AddComponent(std::unique_ptr<Component>(dynamic_cast<Component*>(made.release())));
    ASSERT_EQ(manager->FindField("market")->set(&c, Value(market)), "");
  }

  template <class T>
  T& Ui(const std::string& name, GameObject* parent = nullptr) {
    return Object(name, parent).AddComponent<T>();
  }
};

}  // namespace qh::test
