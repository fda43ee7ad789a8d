/*
 * Plays the part of a billing service in memory: init() chooses a store and checks its key,
 * purchaseProduct() asks the player through SandboxStoreDialog, and an approved purchase joins the
 * owned inventory until consumeProduct() removes it. Results are not returned to the caller; each
 * outcome is posted to the main thread queue as an event for the listeners. A sku must be mapped
 * for the chosen store and init() must have succeeded before a purchase can reach the dialog. All
 * of this lives in State, which posted events and the dialog's callback refer to only weakly.
 */
#include "runtime/services/sandbox_store.h"

#include "platform/engine/log.h"
#include "runtime/core/config.h"
#include "runtime/scene/world.h"
#include "runtime/services/main_thread_queue.h"
#include "runtime/services/sandbox_store_dialog.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace sh {

// Shared ownership lets work that is still queued find out that the store is gone and do nothing.
// The listeners are plain pointers the store does not own, so each must be removed before it is
// destroyed.
struct SandboxStore::State {
    SandboxStoreSettings settings;
    std::vector<BillingListener*> listeners;
    std::map<std::string, std::map<std::string, std::string>> skus; // store -> sku -> store sku
    bool initialised = false;
    std::string store; // the store purchases go to
    Inventory owned;
    int orders = 0;
    std::mt19937_64 secrets{std::random_device{}()};
};

SandboxStoreSettings SandboxStoreSettings::fromConfig() {
    SandboxStoreSettings s;
    s.supported = Config::getBool("billing.supported", s.supported);
    s.storeKey = Config::getString("billing.storeKey");
    const double wait = Config::getNumber("billing.dialogSeconds", s.dialogSeconds, 0, maxServiceSeconds);
    if (wait >= 0)
        s.dialogSeconds = static_cast<float>(wait);
    else
        Log::error("config: billing.dialogSeconds: expected seconds of 0 or more, found " + std::to_string(wait));
    s.headlessApproves = Config::getBool("billing.headlessApproves", s.headlessApproves);
    s.packageName = Config::getString("billing.packageName", s.packageName);
    return s;
}

SandboxStore::SandboxStore(SandboxStoreSettings settings) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
}

namespace {

// Posts the event instead of calling the listeners directly, so a handler does not run inside the
// call that caused it. The list is read at delivery: a listener added after posting but before
// delivery still hears the event.
void deliverFrom(const std::shared_ptr<SandboxStore::State>& from, std::function<void(BillingListener&)> event) {
    std::weak_ptr<SandboxStore::State> weak = from;
    MainThreadQueue::postToMainThread([weak, event = std::move(event)] {
        auto state = weak.lock();
        // The locked pointer also keeps State alive through the loop below, even if a handler
        // destroys the store. The loop walks a copy because handlers may add or remove listeners,
        // which would invalidate iterators of the real list.
        if (!state) return;
        // A listener removed by an earlier handler of the same event must not hear it.
        const auto listeners = state->listeners;
        for (BillingListener* l : listeners)
            if (std::find(state->listeners.begin(), state->listeners.end(), l) != state->listeners.end()) event(*l);
    });
}

} // namespace

void SandboxStore::deliver(std::function<void(BillingListener&)> event) { deliverFrom(state_, std::move(event)); }

void SandboxStore::addListener(BillingListener& listener) {
    auto& ls = state_->listeners;
    if (std::find(ls.begin(), ls.end(), &listener) == ls.end()) ls.push_back(&listener);
}

void SandboxStore::removeListener(BillingListener& listener) {
    auto& ls = state_->listeners;
    ls.erase(std::remove(ls.begin(), ls.end(), &listener), ls.end());
}

void SandboxStore::mapSku(const std::string& sku, const std::string& storeName, const std::string& storeSku) {
    Log::info("billing: " + sku + " is " + storeSku + " in " + storeName);
    state_->skus[storeName][sku] = storeSku;
}

void SandboxStore::init(const BillingOptions& options) {
    Log::info("billing: init");
    State& s = *state_;
    // Cleared first, so that after a repeated init that fails, purchases are refused instead of
    // running on the earlier success.
    s.initialised = false;
    std::string why;
    // The store is the first preferred one that is also available.
    s.store.clear();
    for (const std::string& name : options.preferredStoreNames)
        if (std::find(options.availableStoreNames.begin(), options.availableStoreNames.end(), name) !=
            options.availableStoreNames.end()) {
            s.store = name;
            break;
        }
    // With A preferred and B and C available, no preference matches and B, the first available, is
    // taken. With neither list giving a name the store stays empty and is refused below.
    if (s.store.empty() && !options.availableStoreNames.empty()) s.store = options.availableStoreNames.front();
    const auto key = options.storeKeys.find(s.store);
    // The first reason that applies is the one reported. VerifySkip excuses a missing key, but a
    // key that is present is still compared with the configured one, unless that setting is empty.
    if (!s.settings.supported)
        why = "Billing service unavailable on device.";
    else if (s.store.empty())
        why = "no store available";
    else if (options.verifyMode != BillingVerifyMode::VerifySkip &&
             (key == options.storeKeys.end() || key->second.empty()))
        why = "no public key for " + s.store + "; purchases cannot be verified";
    else if (!s.settings.storeKey.empty() && key != options.storeKeys.end() && key->second != s.settings.storeKey)
        why = "the public key for " + s.store + " does not match the store's";
    if (!why.empty()) {
        Log::info("billing: not supported: " + why);
        deliver([why](BillingListener& l) { l.billingNotSupportedEvent(why); });
        return;
    }
    s.initialised = true;
    Log::info("billing: supported by " + s.store);
    deliver([](BillingListener& l) { l.billingSupportedEvent(); });
    if (options.checkInventory) queryInventory();
}

void SandboxStore::purchaseProduct(const std::string& sku, const std::string& developerPayload) {
    Log::info("billing: purchase " + sku);
    State& s = *state_;
    auto fail = [this](int code, std::string why) {
        Log::info("billing: purchase failed: " + why);
        deliver([code, why](BillingListener& l) { l.purchaseFailedEvent(code, why); });
    };
    if (!s.initialised) return fail(SandboxResponse::billingUnavailable, "billing is not initialised");
    // Indexing adds an empty map for a store without mappings, so that case also ends as item
    // unavailable.
    const auto& mapped = s.skus[s.store];
    const auto storeSku = mapped.find(sku);
    if (storeSku == mapped.end()) return fail(SandboxResponse::itemUnavailable, "item unavailable: " + sku);
    if (s.owned.hasPurchase(sku)) return fail(SandboxResponse::itemAlreadyOwned, "item already owned: " + sku);
    // The dialog holds a single callback. Asking again would overwrite it, and the first purchase
    // would never get its answer.
    if (SandboxStoreDialog::showing())
        return fail(SandboxResponse::developerError, "another purchase is waiting for the player");

    // The answer may come many frames later, so the callback copies the sku and payload and holds
    // State weakly instead of capturing this.
    std::weak_ptr<State> weak = state_;
    auto decided = [weak, sku, developerPayload](bool approve) {
        auto state = weak.lock();
        if (!state) return;
        if (!approve) {
            Log::info("billing: purchase of " + sku + " cancelled by the player");
            deliverFrom(state, [](BillingListener& l) {
                l.purchaseFailedEvent(SandboxResponse::userCanceled, "User canceled.");
            });
            return;
        }
        Purchase p;
        // Orders are numbered from 1 in each store object: SANDBOX.1, SANDBOX.2 and so on.
        // consumeProduct() relies on the number to tell two purchases of one sku apart.
        p.orderId = "SANDBOX." + std::to_string(++state->orders);
        p.packageName = state->settings.packageName;
        p.sku = sku;
        p.developerPayload = developerPayload;
        p.purchaseTime =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        p.appstoreName = state->store;
        p.token = std::to_string(state->secrets());
        p.signature = std::to_string(state->secrets());
        state->owned.addPurchase(p);
        Log::info("billing: purchased " + p.toString());
        deliverFrom(state, [p](BillingListener& l) { l.purchaseSucceededEvent(p); });
    };
    // The dialog shows the store's own sku, while the purchase record carries the game's. The
    // callback is passed as a copy, so it can still be called here; the refusal then reaches
    // listeners as a cancellation.
    if (!SandboxStoreDialog::ask(storeSku->second, s.settings.dialogSeconds, s.settings.headlessApproves, decided)) {
        // No world to show the question in: nobody can say yes.
        decided(false);
    }
}

bool SandboxStore::answer(bool approve) { return SandboxStoreDialog::answer(approve); }
bool SandboxStore::asking() const { return SandboxStoreDialog::showing(); }

void SandboxStore::consumeProduct(const Purchase& purchase) {
    Log::info("billing: consume " + purchase.sku);
    State& s = *state_;
    const Purchase* held = s.owned.getPurchase(purchase.sku);
    // The order must match as well as the sku, so a purchase record kept from before an earlier
    // consumption cannot use up a newer purchase.
    if (!held || held->orderId != purchase.orderId) {
        const std::string why = "item not owned: " + purchase.sku;
        deliver([why](BillingListener& l) { l.consumePurchaseFailedEvent(why); });
        return;
    }
    // Copied because held points into the inventory that is replaced below, and the event needs
    // the purchase afterwards.
    Purchase consumed = *held;
    Inventory rest;
    for (const auto& [sku, p] : s.owned.purchases())
        if (sku != purchase.sku) rest.addPurchase(p);
    s.owned = std::move(rest);
    deliver([consumed](BillingListener& l) { l.consumePurchaseSucceededEvent(consumed); });
}

void SandboxStore::queryInventory() {
    Log::info("billing: query inventory");
    if (!state_->initialised) {
        deliver([](BillingListener& l) { l.queryInventoryFailedEvent("billing is not initialised"); });
        return;
    }
    // Listeners see what was owned at the time of the query, not at delivery. The pointer they get
    // refers to the copy inside the posted event, so a listener that needs the data later must
    // copy it.
    Inventory snapshot = state_->owned;
    deliver([snapshot](BillingListener& l) { l.queryInventorySucceededEvent(&snapshot); });
}

} // namespace sh
