#include "game/weaponkit/playercontroller.h"

#include "platform/input.h"
#include "platform/physics/queries.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace sh {

namespace {

constexpr float standingProbe = 2.2f; // headroom a stance change needs
constexpr float moveRatio = 0.1f;     // below this share of the chosen speed the player counts as still
constexpr float painScale = 1000;     // hit points at which the pain overlay is clear
constexpr float landingSoundLock = 0.8f;

// Zero stays zero: a still stick must not turn into a NaN heading.
Vector3 normalisedOrZero(const Vector3& v) {
    float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0);
}

bool sameClip(const AudioSource& source, const Asset<AudioClip>& clip) { return source.clip.value == clip.value; }

// Swapping the clip of a playing source would leave the old one running, so the new loop
// could never start: stop first, and the caller's play picks the new clip up.
void switchClip(AudioSource& source, const Asset<AudioClip>& clip) {
    if (sameClip(source, clip)) return;
    source.stop();
    source.clip = clip;
}

} // namespace

void playercontroller::reflect(Reflection<playercontroller>& r) {
    r.field("respondstoInput", &playercontroller::respondstoInput)
        .field("mycamera", &playercontroller::mycamera)
        .field("jumpHeight", &playercontroller::jumpHeight)
        .field("jumpinterval", &playercontroller::jumpinterval)
        .field("regen", &playercontroller::regen)
        .field("healthtext", &playercontroller::healthtext)
        .field("hurtsounds", &playercontroller::hurtsounds)
        .field("painflashtexture", &playercontroller::painflashtexture)
        .field("recoilCamera", &playercontroller::recoilCamera)
        .field("gravity", &playercontroller::gravity)
        .field("normalspeed", &playercontroller::normalspeed)
        .field("runspeed", &playercontroller::runspeed)
        .field("crouchspeed", &playercontroller::crouchspeed)
        .field("crouchHeight", &playercontroller::crouchHeight)
        .field("normalHeight", &playercontroller::normalHeight)
        .field("camerahighposition", &playercontroller::camerahighposition)
        .field("cameralowposition", &playercontroller::cameralowposition)
        .field("dampTime", &playercontroller::dampTime)
        .field("localvelocity", &playercontroller::localvelocity)
        .field("climbladder", &playercontroller::climbladder)
        .field("ladderposition", &playercontroller::ladderposition)
        .field("ladderforward", &playercontroller::ladderforward)
        .field("climbdirection", &playercontroller::climbdirection)
        .field("climbspeed", &playercontroller::climbspeed)
        .field("canclimb", &playercontroller::canclimb)
        .field("running", &playercontroller::running)
        .field("canrun", &playercontroller::canrun)
        .field("myAudioSource", &playercontroller::myAudioSource)
        .field("myAudioSource2", &playercontroller::myAudioSource2)
        .field("walkloop", &playercontroller::walkloop)
        .field("runloop", &playercontroller::runloop)
        .field("crouchloop", &playercontroller::crouchloop)
        .field("climbloop", &playercontroller::climbloop)
        .field("jumpclip", &playercontroller::jumpclip)
        .field("landclip", &playercontroller::landclip)
        .field("falldamage", &playercontroller::falldamage)
        .field("falltreshold", &playercontroller::falltreshold)
        .field("Deadplayer", &playercontroller::Deadplayer)
        .field("weaponroot", &playercontroller::weaponroot)
        .field("head", &playercontroller::head)
        .field("mask", &playercontroller::mask)
        .method("Damage", &playercontroller::Damage)
        .method("crouchcheck", &playercontroller::crouchcheck);
}
SH_REFLECT(playercontroller);

void playercontroller::awake() {
    reference = GameObject::create("reference");
    if (GameObject* rig = weaponroot.get()) weaponanimator = rig->getComponent<Animator>();
    if (GameObject* rig = head.get()) headanimator = rig->getComponent<Animator>();
    controller = getComponent<CharacterController>();
    rotatescript = getComponent<YawLook>();
    inventory = getComponent<WeaponSelector>();
    if (!controller) Log::error("playercontroller on '" + name() + "': no CharacterController on the object");
}

void playercontroller::start() {
    speed = normalspeed;
    // Standing from the first frame: the object's origin is the feet, so a capsule still
    // centred on it would pop up half a body when the first grounded frame sizes it.
    if (CharacterController* cc = controller.get()) {
        cc->setCenter({0, normalHeight * 0.5f, 0});
        cc->setHeight(normalHeight);
    }
    if (RawImage* overlay = painflashtexture.get()) overlay->crossFadeAlpha(0, 0, true);
    cameranextposition = camerahighposition;
}

void playercontroller::onDestroy() {
    // The yaw carrier is ours alone; leaving it behind would strand an empty node per player.
    if (GameObject* node = reference.get()) Object::destroy(node);
}

void playercontroller::update() {
    CharacterController* cc = controller.get();
    if (!cc) return;

    heading();
    float horizontal = Input::getAxisRaw("Horizontal");
    float vertical = Input::getAxisRaw("Vertical");
    localvelocity = transform().inverseTransformDirection(cc->velocity());

    if (climbladder && !cc->isGrounded() && canclimb)
        climb(vertical);
    else
        walk(horizontal, vertical);

    if (hitpoints <= 0) {
        die();
        return;
    }
    followStanceWithCamera();
    feedAnimators(cc->isGrounded());

    cc->move(moveDirection * Time::deltaTime());

    bool grounded = cc->isGrounded();
    groundTransitions(grounded);

    // Regeneration fills up to the ceiling and no further: a long frame would otherwise carry the
    // read-out past full health.
    if (hitpoints < maxhitpoints) hitpoints = std::min(hitpoints + regen * Time::deltaTime(), maxhitpoints);
    showHealth();
    if (RawImage* overlay = painflashtexture.get()) overlay->crossFadeAlpha(1 - hitpoints / painScale, 0.5f, false);
}

void playercontroller::heading() {
    GameObject* node = reference.get();
    if (!node) return;
    if (Transform* look = mycamera.get()) {
        // The yaw from the camera's view direction; a camera looking straight up or down
        // keeps the last heading rather than snapping to an arbitrary one.
        Vector3 view = look->forward();
        if (view.x * view.x + view.z * view.z > 1e-8f) {
            float yaw = glm::degrees(std::atan2(view.x, view.z));
            node->transform().setEulerAngles({0, yaw, 0});
        }
    }
    forward = node->transform().forward();
    right = Vector3(forward.z, 0, -forward.x);
}

void playercontroller::climb(float vertical) {
    if (WeaponSelector* selector = inventory.get()) selector->hideweapons = true;
    airTime = 0;
    crouching = false;

    if (AudioSource* loop = myAudioSource.get()) {
        if (speed > 0 && glm::length(localvelocity) / speed >= moveRatio) {
            switchClip(*loop, climbloop);
            if (!loop->isPlaying()) {
                loop->loop = true;
                loop->play();
            }
        } else {
            loop->stop();
        }
    }

    Vector3 toLadder = ladderposition - transform().position();
    addVector = glm::length(toLadder) > 0.05f ? normalisedOrZero(toLadder) : Vector3(0);

    if (YawLook* look = rotatescript.get()) {
        look->climbing = true;
        look->ladderForward = ladderforward;
    }

    targetDirection = normalisedOrZero(climbdirection * vertical) + addVector;
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::walk(float horizontal, float vertical) {
    if (WeaponSelector* selector = inventory.get()) selector->hideweapons = false;
    if (YawLook* look = rotatescript.get()) look->climbing = false;

    targetDirection = normalisedOrZero(right * horizontal + forward * vertical);
    targetVelocity = targetDirection;

    if (controller->isGrounded()) {
        groundedStep();
    } else {
        airTime += Time::deltaTime();
        moveDirection.y -= gravity * Time::deltaTime();
        nextjump = Time::time() + jumpinterval;
        if (AudioSource* loop = myAudioSource.get()) loop->pause();
    }

    if (Input::getButton("Fire2") && canrun && canrun2 && localvelocity.z > 0.5f) {
        running = true;
        speed = runspeed;
    } else {
        running = false;
        speed = crouching ? crouchspeed : normalspeed;
    }

    if (respondstoInput) {
        targetVelocity *= speed;
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    } else {
        moveDirection.x = 0;
        moveDirection.z = 0;
    }
}

void playercontroller::groundedStep() {
    airTime = 0;
    if (Input::getButtonDown("Crouch")) crouchcheck();

    float h = crouching ? crouchHeight : normalHeight;
    controller->setCenter({0, h * 0.5f, 0});
    controller->setHeight(h);
    canrun = canrun2 = canclimb = !crouching;
    cameranextposition = crouching ? cameralowposition : camerahighposition;

    if (Input::getButton("Jump") && Time::time() > nextjump) {
        nextjump = Time::time() + jumpinterval;
        moveDirection.y = jumpHeight;
        if (AudioSource* source = myAudioSource.get(); source && jumpclip) source->playOneShot(jumpclip.value);
        setAnimatorsBool("jump", true);
        if (crouching) crouchcheck();
    } else {
        setAnimatorsBool("jump", false);
    }

    footsteps();
}

void playercontroller::footsteps() {
    AudioSource* loop = myAudioSource.get();
    if (!loop) return;
    if (!(speed > 0 && glm::length(localvelocity) / speed >= moveRatio)) {
        loop->pause();
        return;
    }
    if (speed == runspeed) {
        if (sameClip(*loop, walkloop) || sameClip(*loop, crouchloop)) switchClip(*loop, runloop);
    } else if (speed == crouchspeed) {
        if (sameClip(*loop, walkloop) || sameClip(*loop, runloop)) switchClip(*loop, crouchloop);
    } else {
        switchClip(*loop, walkloop);
    }
    if (!loop->isPlaying()) {
        loop->loop = true;
        loop->play();
    }
}

void playercontroller::crouchcheck() {
    // Our own capsule stands over the feet the probe starts from; only other things block.
    Vector3 feet = transform().position();
    for (const RaycastHit& hit : Physics::raycastAll(feet, worldUp, standingProbe, mask)) {
        if (hit.gameObject != &gameObject()) return;
    }
    crouching = !crouching;
}

void playercontroller::Damage(float damage) {
    if (!std::isfinite(damage)) {
        Log::error("playercontroller on '" + name() + "': ignored a Damage of " + std::to_string(damage));
        return;
    }
    if (GameObject* kicked = recoilCamera.get()) kicked->sendMessage("dorecoil", damage / 3, false);

    AudioSource* cry = myAudioSource2.get();
    AudioSource* loop = myAudioSource.get();
    bool busy = loop && loop->isPlaying();
    if (cry && !busy && hitpoints >= 0 && !hurtsounds.empty()) {
        // Index 0 holds the clip heard last; drawing from the rest never repeats it.
        std::size_t n = hurtsounds.size();
        std::size_t i = n > 1 ? static_cast<std::size_t>(Random::range(1, static_cast<int>(n))) : 0;
        cry->pitch = 0.9f + 0.1f * Random::value();
        if (hurtsounds[i]) cry->playOneShot(hurtsounds[i].value);
        std::swap(hurtsounds[i], hurtsounds[0]);
    }

    hitpoints -= damage;
}

// The body leaves play but is kept: the level may be continued, and everything in the scene
// that holds the player (the HUD, the touch controls, the level) must find the same one again.
void playercontroller::die() {
    if (dead) return;
    dead = true;
    if (Deadplayer) corpse = instantiate(Deadplayer, transform().position(), transform().rotation());
    if (GameObject* node = reference.get()) node->setActive(false);
    gameObject().setActive(false);
}

void playercontroller::revive() {
    if (!dead) return;
    dead = false;
    hitpoints = maxhitpoints;
    airTime = 0;
    moveDirection = Vector3(0);
    if (GameObject* body = corpse.get()) Object::destroy(body);
    corpse.reset();
    if (GameObject* node = reference.get()) node->setActive(true);
    gameObject().setActive(true);
    // The death cut short whatever the hands were doing (a reload, a switch, a throw). The gun
    // in hand is drawn again, which starts an interrupted reload over; with none in hand the
    // current one is brought out.
    if (WeaponSelector* guns = inventory.get()) {
        if (GameObject* held = guns->weaponInHand())
            held->sendMessage("doNormal", {}, false);
        else
            guns->selectWeapon(guns->currentWeapon, false, false);
    }
    showHealth();
}

void playercontroller::followStanceWithCamera() {
    Transform* cam = mycamera.get();
    if (!cam) return;
    Vector3 local = cam->localPosition();
    // Clamped like the field-of-view easing: a stalled frame lands on the height, not past it.
    float t = std::min(Time::deltaTime() * 4, 1.0f);
    cameranewpositionY = local.y + (cameranextposition - local.y) * t;
    cameranewposition = Vector3(local.x, cameranewpositionY, local.z);
    cam->setLocalPosition(cameranewposition);
}

void playercontroller::feedAnimators(bool grounded) {
    float moving = glm::length(localvelocity);
    for (const Ref<Animator>& rig : {weaponanimator, headanimator}) {
        Animator* a = rig.get();
        if (!a) continue;
        a->setBool("grounded", grounded);
        a->setFloat("speed", moving, dampTime, 0.1f);
    }
}

void playercontroller::setAnimatorsBool(const char* name, bool value) {
    for (const Ref<Animator>& rig : {weaponanimator, headanimator})
        if (Animator* a = rig.get()) a->setBool(name, value);
}

void playercontroller::groundTransitions(bool grounded) {
    AudioSource* oneShots = myAudioSource2.get();
    if (prevGrounded && !grounded) {
        if (oneShots && jumpclip) oneShots->playOneShot(jumpclip.value);
    } else if (!prevGrounded && grounded) {
        if (airTime > falltreshold) Damage(airTime * falldamage * 2);
        AudioSource* loop = myAudioSource.get();
        bool busy = loop && loop->isPlaying();
        if (oneShots && landclip && !busy && Time::time() > nextcheck) oneShots->playOneShot(landclip.value);
        nextcheck = Time::time() + landingSoundLock;
    }
    prevGrounded = grounded;
}

void playercontroller::showHealth() {
    Text* text = healthtext.get();
    if (!text) return;
    // Nearest whole number, halves to the even neighbour (98.5 shows "98").
    long shown = std::lrint(hitpoints / 10);
    text->text = std::to_string(shown);
}

} // namespace sh
