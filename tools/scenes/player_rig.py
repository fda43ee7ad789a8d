"""The in-level player: the walker's capsule, the look and recoil nodes, the two cameras (the
world, and the weapons drawn on top of it), and every gun of the shop on its weapon slot
(primary gun n at slot n, secondary gun n at slot n + 6), with the throwing hand and the melee
strike. Used by gameplay.py; the ids it gives ("player", "look", ...) are the scene's.

Each gun is a node the gun's script moves between its poses; its model is a child named
"Model", which its clips animate, so a clip and a pose never fight over one transform.
"""
from layers import DEFAULT, PLAYER, WEAPON, bit

WEAPON_LAYER = WEAPON
PLAYER_LAYER = PLAYER

SOUNDS = {
    "empty": "synth:dry_click", "ready": "synth:weapon_ready", "hide": "synth:weapon_holster",
    "bolt": "synth:reload_bolt", "pump": "synth:reload_pump", "magazine": "synth:reload_magazine",
    "cartridge": "synth:reload_cartridge",
}


def node(name, components=None, children=None, id=None, position=None, rotation=None, active=True,
         layer=WEAPON_LAYER, tag=None):
    o = {"name": name, "layer": layer, "components": components or []}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if t:
        o["transform"] = t
    if children:
        o["children"] = children
    return o


def source(id):
    return {"type": "AudioSource", "id": id, "fields": {"playOnAwake": False, "spatialBlend": 0}}


def model(recipe, position=None, rotation=None):
    return node("Model", [{"type": "ModelInstance", "fields": {"model": recipe}}], position=position,
                rotation=rotation)


def clip(recipe, name, length, **params):
    """An anim: recipe on the gun's model child."""
    q = "&".join(f"{k}={v}" for k, v in params.items())
    return f"anim:{recipe}?path=Model&name={name}&length={length}" + (f"&{q}" if q else "")


def clips(*entries):
    return [{"type": "Animation", "fields": {"playAutomatically": False}},
            {"type": "AnimationClips", "fields": {"clips": list(entries)}}]


def ready(length=0.5):
    return clip("open", "ready", length, axis="x", **{"from": 55}, angle=0)


def hide(length=0.35):
    return clip("open", "hide", length, axis="x", **{"from": 0}, angle=55)


def fire(length, distance=0.04, angle=5, name="fire"):
    return clip("recoil", name, length, distance=distance, angle=angle)


def dip(name, length, height=-0.12, axis="y"):
    return clip("bob", name, length, axis=axis, height=height, wrap="once")


def muzzle_flash(id, position):
    """A short burst of light and a few bright sparks; the gun shows it for a twentieth of a second."""
    return node("MuzzleFlash", [
        {"type": "Light", "fields": {"type": "Point", "color": "#ffc060", "intensity": 4, "range": 4}},
        {"type": "ParticleSystem", "fields": {
            "duration": 0.05, "looping": False, "rateOverTime": 0, "playOnAwake": True,
            "bursts": [{"time": 0, "count": 6}], "startLifetime": {"min": 0.03, "max": 0.06},
            "startSpeed": {"min": 0.5, "max": 2}, "startSize": {"min": 0.05, "max": 0.12},
            "startColor": {"min": [1, 0.9, 0.5, 1], "max": [1, 0.6, 0.2, 1]}, "shape": "Cone", "angle": 15,
            "radius": 0.01, "simulationSpace": "Local", "blend": "Additive", "maxParticles": 12}},
    ], id=id, position=position, active=False)


def muzzle_smoke(id, position):
    return node("MuzzleSmoke", [{"type": "ParticleSystem", "fields": {
        "duration": 1, "looping": False, "rateOverTime": 0, "playOnAwake": False,
        "startLifetime": {"min": 0.4, "max": 0.8}, "startSpeed": {"min": 0.2, "max": 0.5},
        "startSize": {"min": 0.05, "max": 0.1}, "startColor": {"min": [0.7, 0.7, 0.7, 0.35], "max": [0.9, 0.9, 0.9, 0.2]},
        "gravityModifier": -0.05, "shape": "Cone", "angle": 20, "radius": 0.01, "simulationSpace": "World",
        "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}],
        "blend": "Alpha", "maxParticles": 30}}], id=id, position=position)


def point(name, id, position):
    return node(name, [], id=id, position=position)


def common(gun_id, normal, aim, clip_names, sounds):
    """Fields every firearm shares; positions are the gun node's, relative to the weapon root."""
    fields = {
        "normalposition": normal, "aimposition": aim, "retractPos": [normal[0], -0.6, 0.1],
        "runposition": [normal[0] * 0.6, normal[1] - 0.04, normal[2] - 0.05], "runXrotation": 25,
        "runYrotation": -35, "normalFOV": 65, "aimFOV": 45, "weaponnormalFOV": 50, "weaponaimFOV": 40,
        "myAudioSource": f"@{gun_id}Source", "fireAudioSource": f"@{gun_id}Fire",
        "emptySound": SOUNDS["empty"], "readySound": SOUNDS["ready"],
        "readyAnim": "ready", "hideAnim": "hide", "fireAnim": "fire",
        "player": "@player", "rayfirer": "@aim", "weaponcamera": "@weaponCamera#Camera",
        "recoilCamera": "@recoil", "grenadethrower": "@hand", "meleeweapon": "@melee",
        "shell": "Template/Weapons/Case",
    }
    fields.update(sounds)
    return fields


def gun(slot, id, type_, recipe, clip_list, fields, extra_children, model_at=None):
    return node(f"Gun{slot}", [
        *clips(*clip_list),
        source(f"{id}Source"), source(f"{id}Fire"),
        {"type": type_, "fields": fields},
    ], [model(recipe, model_at)] + extra_children, id=id, position=fields["normalposition"])


def kar98():
    f = common("kar98", [0.17, -0.17, 0.3], [0, -0.08, 0.32], None, {
        "fireSound": "synth:shot_rifle", "reloadSound": SOUNDS["bolt"], "boltactionSound": SOUNDS["bolt"],
        "toReloadSound": SOUNDS["hide"], "reloadOnceSound": SOUNDS["cartridge"], "reloadLastSound": SOUNDS["bolt"]})
    f.update({"currentammo": 5, "ammo": 60, "damage": 100, "force": 600, "range": 150, "inaccuracy": 0.01,
              "spreadNormal": 0.02, "spreadAim": 0.002, "fireAnimSpeed": 1, "reloadAnim": "reload",
              "boltactionAnim": "bolt", "toReloadAnim": "toReload", "reloadOnceAnim": "reloadOnce",
              "reloadLastAnim": "reloadLast", "shellejectdelay": 0.35, "shellPos": "@kar98Case",
              "muzzle": "@kar98Flash", "muzzlesmoke": "@kar98Smoke"})
    return gun(1, "kar98", "Kar98", "gen:boltRifle1", [
        ready(), hide(), fire(0.25, 0.05, 6), dip("bolt", 0.8, -0.05), dip("reload", 1.6), dip("toReload", 0.4, -0.08),
        dip("reloadOnce", 0.5, -0.03), dip("reloadLast", 0.6, -0.05)], f, [
        muzzle_flash("kar98Flash", [0, 0.035, 0.68]), muzzle_smoke("kar98Smoke", [0, 0.035, 0.68]),
        point("CaseEject", "kar98Case", [0.03, 0.045, 0.03])])


def springfield():
    f = common("springfield", [0.17, -0.17, 0.3], [0, -0.085, 0.2], None, {
        "fireSound": "synth:shot_sniper", "boltactionSound": SOUNDS["bolt"], "toReloadSound": SOUNDS["hide"],
        "reloadOnceSound": SOUNDS["cartridge"], "reloadLastSound": SOUNDS["bolt"]})
    # The scope: aiming closes in to the scope picture.
    f.update({"currentammo": 5, "ammo": 50, "damage": 150, "force": 700, "range": 200, "inaccuracy": 0.01,
              "spreadNormal": 0.03, "spreadAim": 0.0, "aimFOV": 20, "weaponaimFOV": 20, "fireAnimSpeed": 1,
              "boltactionAnim": "bolt", "toReloadAnim": "toReload", "reloadOnceAnim": "reloadOnce",
              "reloadLastAnim": "reloadLast", "shellejectdelay": 0.35, "shellPos": "@springfieldCase",
              "muzzle": "@springfieldFlash", "muzzlesmoke": "@springfieldSmoke"})
    return gun(2, "springfield", "springfield", "gen:boltRifle2", [
        ready(), hide(), fire(0.3, 0.06, 7), dip("bolt", 0.9, -0.05), dip("toReload", 0.4, -0.08),
        dip("reloadOnce", 0.5, -0.03), dip("reloadLast", 0.6, -0.05)], f, [
        muzzle_flash("springfieldFlash", [0, 0.035, 0.68]), muzzle_smoke("springfieldSmoke", [0, 0.035, 0.68]),
        point("CaseEject", "springfieldCase", [0.03, 0.045, 0.03])])


def trenchgun():
    f = common("trenchgun", [0.17, -0.18, 0.3], [0, -0.085, 0.32], None, {
        "fireSound": "synth:shot_shotgun", "pumpSound": SOUNDS["pump"], "reloadonceSound": SOUNDS["cartridge"],
        "reloadlast2Sound": SOUNDS["pump"]})
    f.update({"currentammo": 6, "ammo": 48, "damage": 30, "force": 300, "range": 40, "projectilecount": 8,
              "inaccuracy": 0.06, "spreadNormal": 0.07, "spreadAim": 0.05, "toreloadAnim": "toReload",
              "reloadonceAnim": "reloadOnce", "reloadlastAnim": "reloadLast", "reloadlast2Anim": "reloadLast2",
              "pumpAnim": "pump", "shellejectdelay": 0.3, "shellPos": "@trenchgunCase",
              "muzzle": "@trenchgunFlash", "muzzlesmoke": "@trenchgunSmoke"})
    return gun(3, "trenchgun", "trenchgun", "gen:pumpShotgun", [
        ready(), hide(), fire(0.3, 0.07, 9), dip("pump", 0.5, -0.06, "z"), dip("toReload", 0.4, -0.08),
        dip("reloadOnce", 0.45, -0.03), dip("reloadLast", 0.5, -0.04), dip("reloadLast2", 0.7, -0.06)], f, [
        muzzle_flash("trenchgunFlash", [0, 0.04, 0.6]), muzzle_smoke("trenchgunSmoke", [0, 0.04, 0.6]),
        point("CaseEject", "trenchgunCase", [0.03, 0.045, 0.02])])


def belt_round(i):
    t = i / 4.0
    at = [-0.08 + 0.05 * t, 0.04 + 0.05 * t - 0.02 * t * t, 0.08 + 0.012 * (i % 2)]
    # The rounds lie across the gun; a round model stands along +Y.
    return node(f"Belt{i + 1}", [{"type": "ModelInstance", "fields": {"model": "gen:cartridge"}}],
                id=f"mgBelt{i + 1}", position=at, rotation=[0, 0, 90])


def mg42():
    f = common("mg42", [0.16, -0.19, 0.32], [0, -0.11, 0.34], None, {
        "fireSound": "synth:shot_machine_gun", "reloadSound": SOUNDS["magazine"]})
    f.update({"currentammo": 50, "ammo": 250, "damage": 35, "force": 250, "range": 120, "inaccuracy": 0.03,
              "fireAnimSpeed": 1, "reloadAnim": "reload", "reload2Anim": "reload2", "shellejectdelay": 0,
              "shellPos": "@mg42Case", "muzzle": "@mg42Flash", "muzzlesmoke": "@mg42Smoke",
              **{f"bullet{i}": f"@mgBelt{i}" for i in range(1, 6)}})
    model_node = gun(4, "mg42", "MG42Shooter", "gen:machineGun?belt=0", [
        ready(0.6), hide(0.4), fire(0.09, 0.02, 2), dip("reload", 2.2, -0.15), dip("reload2", 2.6, -0.15)], f, [
        muzzle_flash("mg42Flash", [0, 0.05, 0.76]), muzzle_smoke("mg42Smoke", [0, 0.05, 0.76]),
        point("CaseEject", "mg42Case", [0.05, 0.03, 0.06])])
    # The belt rounds ride on the model, so the clips move them with it.
    model_node["children"][0]["children"] = [belt_round(i) for i in range(5)]
    return model_node


def panzershreck():
    f = common("panzershreck", [0.16, -0.1, 0.25], [0.08, -0.08, 0.2], None, {
        "fireSound": "synth:shot_rocket", "reloadSound": SOUNDS["magazine"]})
    f.update({"currentammo": 1, "ammo": 6, "fireAnimSpeed": 1, "reloadAnim": "reload",
              "projectile": "Template/Weapons/Rocket", "projectilePos": "@rocketStart",
              "muzzle": "@panzerFlash", "muzzlesmoke": "@panzerSmoke"})
    for k in ("shell", "rayfirer"):  # it fires rockets, not rays
        del f[k]
    return gun(5, "panzershreck", "panzershreck", "gen:rocketLauncher", [
        ready(0.7), hide(0.45), fire(0.5, 0.1, 8), dip("reload", 2.0, -0.2)], f, [
        muzzle_flash("panzerFlash", [0, 0.1, 0.7]), muzzle_smoke("panzerSmoke", [0, 0.1, -0.5]),
        point("RocketStart", "rocketStart", [0, 0.1, 0.75])])


def akimbo():
    f = common("akimbo", [0, -0.15, 0.38], [0, -0.11, 0.36], None, {
        "fireSound": "synth:shot_pistol", "reloadSound": SOUNDS["magazine"]})
    f.update({"currentammo": 16, "ammo": 96, "damage": 40, "force": 250, "range": 60, "inaccuracy": 0.02,
              "spreadNormal": 0.03, "spreadAim": 0.015, "fireAnimSpeed": 1, "reloadAnim": "reload",
              "fireAnim1": "fireLeft", "fireAnim2": "fireRight", "fireAudioSource1": "@akimboFire",
              "fireAudioSource2": "@akimboFire2", "shellejectdelay": 0, "shellPos1": "@akimboCaseLeft",
              "shellPos2": "@akimboCaseRight", "muzzleLeft": "@akimboFlashLeft", "muzzleRight": "@akimboFlashRight",
              "muzzlesmokeleft": "@akimboSmokeLeft", "muzzlesmokeright": "@akimboSmokeRight"})
    for k in ("fireAudioSource", "fireAnim"):
        del f[k]
    left = "anim:recoil?path=Model/left&name=fireLeft&length=0.15&distance=0.04&angle=10"
    right = "anim:recoil?path=Model/right&name=fireRight&length=0.15&distance=0.04&angle=10"
    o = gun(6, "akimbo", "akimboshooter", "gen:pistols", [
        ready(0.45), hide(0.3), left, right, dip("reload", 1.6, -0.18)], f, [
        muzzle_flash("akimboFlashLeft", [-0.18, 0.045, 0.16]), muzzle_flash("akimboFlashRight", [0.18, 0.045, 0.16]),
        muzzle_smoke("akimboSmokeLeft", [-0.18, 0.045, 0.16]), muzzle_smoke("akimboSmokeRight", [0.18, 0.045, 0.16]),
        point("CaseLeft", "akimboCaseLeft", [-0.166, 0.05, 0.03]),
        point("CaseRight", "akimboCaseRight", [0.194, 0.05, 0.03])])
    o["components"].insert(4, source("akimboFire2"))
    return o


def shovel():
    fields = {
        "normalposition": [0.2, -0.3, 0.35], "retractPos": [0.2, -0.8, 0.1], "runposition": [0.15, -0.35, 0.3],
        "runXrotation": 20, "runYrotation": -20, "speed": 2, "player": "@player",
        "myAudioSource": "@shovelSource", "fireAudioSource": "@shovelFire",
        "fireSounds": ["synth:weapon_holster"], "readySound": SOUNDS["ready"],
        "fireAnims": ["swing"], "normalFOV": 65, "weaponnormalFOV": 55, "damage": 120, "force": 400,
        "range": 2.2, "readyAnim": "ready", "hideAnim": "hide", "rayfirer": "@aim",
        "grenadethrower": "@hand", "meleeweapon": "@melee", "weaponcamera": "@weaponCamera#Camera",
    }
    swing = "anim:recoil?path=Model&name=swing&length=0.6&distance=-0.3&angle=-50"
    return node("Gun7", [
        *clips(ready(), hide(), swing),
        source("shovelSource"), source("shovelFire"),
        {"type": "shovel", "fields": fields},
    ], [model("gen:shovel", [0, 0, -0.2], [-30, 0, 0])], id="shovel", position=fields["normalposition"])


def hand():
    """The throwing hand any weapon raises for a grenade."""
    return node("Hand", [
        {"type": "Animation", "fields": {"playAutomatically": False, "clip": "raise"}},
        {"type": "AnimationClips", "fields": {"clips": [
            "anim:open?path=Model&name=raise&length=1.1&axis=x&from=40&angle=0",
            "anim:recoil?path=Model&name=throw&length=0.6&distance=-0.25&angle=-40"]}},
        source("handSource"),
        {"type": "thrower", "fields": {"throwforce": 260, "ejectdelay": 0.35, "projectile": "Template/Weapons/Grenade",
                                       "throwSound": "synth:grenade_throw", "myAudioSource": "@handSource",
                                       "throwAnim": "throw", "player": "@player"}},
    ], [model("gen:throwingHand", [0, 0, 0])], id="hand", position=[0.15, -0.2, 0.35], active=False)


def melee():
    """The quick strike every gun can make: a jab with the free hand."""
    return node("Melee", [
        {"type": "Animation", "fields": {"playAutomatically": False, "clip": "strike"}},
        {"type": "AnimationClips", "fields": {"clips": [
            "anim:recoil?path=Model&name=strike&length=0.5&distance=-0.25&angle=0"]}},
        {"type": "RaycastShooter", "fields": {"damage": 80, "range": 1.8, "force": 300, "meleeDelay": 0.15,
                                              **marks()}},
    ], [model("gen:throwingHand", [0, 0, 0])], id="melee", position=[-0.15, -0.18, 0.3], active=False)


def marks():
    m = "Template/Weapons/Marks/"
    return {"untaggedMark": m + "Hole", "concreteMark": m + "Hole", "woodMark": m + "Wood",
            "metalMark": m + "Metal", "glassMark": m + "Glass", "fleshMark": m + "Flesh",
            "bloodMark": m + "Flesh", "meleeMark": m + "Dent"}


def player_rig(position, hud):
    """The player object at `position`; `hud` maps the HUD pieces the rig shows ("health",
    "pain", "ammo", "crosshair", "scope") to their ids."""
    weapons = [None, kar98(), springfield(), trenchgun(), mg42(), panzershreck(), akimbo(), shovel()]
    weapon_root = node("WeaponRoot", [
        {"type": "Animator", "fields": {"parameters": [
            {"name": "speed", "type": "Float"}, {"name": "grounded", "type": "Bool", "default": 1},
            {"name": "jump", "type": "Bool"}]}},
        {"type": "RigBob", "fields": {}},
    ], [w for w in weapons if w] + [hand(), melee()], id="weaponRoot")
    cameras = [
        node("MainCamera", [
            {"type": "Camera", "fields": {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 200,
                                          "clearFlags": "SolidColor", "backgroundColor": "#0c0f14",
                                          "cullingMask": -1 & ~bit(WEAPON_LAYER)}},
            {"type": "AudioListener", "fields": {}},
        ], tag="MainCamera", layer=PLAYER_LAYER),
        node("WeaponCamera", [
            {"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.01, "farClipPlane": 5, "depth": 1,
                                          "clearFlags": "Depth", "cullingMask": bit(WEAPON_LAYER)}},
        ], [
            # The room's lamps hang far off and mostly behind the gun, so the side the player sees
            # would be dark: a soft light above the shoulder lights the gun in hand and nothing else.
            node("GunLight", [{"type": "Light", "fields": {"type": "Point", "color": "#fff0dc", "intensity": 1.1,
                                                            "range": 1.6, "cullingMask": bit(WEAPON_LAYER)}}],
                 position=[0.25, 0.35, -0.2], layer=PLAYER_LAYER),
        ], id="weaponCamera", layer=PLAYER_LAYER),
        node("Aim", [{"type": "RaycastShooter", "fields": marks()}], id="aim", layer=PLAYER_LAYER),
    ]
    recoil = node("Recoil", [{"type": "PlayerRecoilCamera", "fields": {}}], cameras + [weapon_root], id="recoil",
                  layer=PLAYER_LAYER)
    head = node("Head", [
        {"type": "Animator", "fields": {"parameters": [
            {"name": "speed", "type": "Float"}, {"name": "grounded", "type": "Bool", "default": 1},
            {"name": "jump", "type": "Bool"}]}},
        {"type": "RigBob", "fields": {"sway": 0.006, "bob": 0.015, "airLift": 0, "landingDip": 0.06}},
    ], [recoil], id="head", layer=PLAYER_LAYER)
    look = node("Look", [], [head], id="look", position=[0, 1.75, 0], layer=PLAYER_LAYER)

    walker = {
        "mycamera": "@look", "healthtext": hud["health"], "painflashtexture": hud["pain"],
        "hurtsounds": ["synth:pain_groan", "synth:pain_grunt"], "recoilCamera": "@recoil",
        "myAudioSource": "@stepSource", "myAudioSource2": "@voiceSource",
        "walkloop": "synth:walk_loop", "runloop": "synth:run_loop", "crouchloop": "synth:crouch_loop",
        "climbloop": "synth:climb_loop", "jumpclip": "synth:jump", "landclip": "synth:land",
        "falldamage": 10, "Deadplayer": "Template/Characters/DeadPlayer", "weaponroot": "@weaponRoot",
        "head": "@head", "mask": bit(DEFAULT),
    }
    selector = {
        "weapons": ["@" + w["id"] if w else None for w in weapons],
        "crosshair": hud["crosshair"], "zoomScope": hud["scope"], "switchTime": 1,
    }
    return node("Player", [
        {"type": "CharacterController", "fields": {"height": 2, "radius": 0.35, "center": [0, 1, 0],
                                                   "stepOffset": 0.35}},
        {"type": "FpInputBlock", "fields": {}},
        {"type": "WeaponSelector", "fields": selector},
        {"type": "PlayerYawLook", "fields": {"pitchNode": "@look"}},
        {"type": "playercontroller", "fields": walker},
        {"type": "PlayerLoadout", "fields": {}},
        {"type": "PlayerAim", "fields": {"weaponCamera": "@weaponCamera#Camera"}},
        {"type": "PlayerDeathReport", "fields": {}},
        # The HUD's dialogs own the mouse while they are up; Escape opens and closes the pause.
        {"type": "CursorLock", "fields": {
            "onEscape": [{"target": "@ui", "component": "UIController", "method": "OnCLickPause"}],
            "onResume": [{"target": "@ui", "component": "UIController", "method": "OnCLickUnPause"}],
            "pauseDialog": "@pauseDialog",
            "dialogs": ["@startDialog", "@itemsPanel", "@gameOverDialog", "@levelCompleteDialog",
                        "@settingsPanel"]}},
        {"type": "AudioSource", "id": "stepSource", "fields": {"playOnAwake": False, "spatialBlend": 0,
                                                               "volume": 0.6}},
        {"type": "AudioSource", "id": "voiceSource", "fields": {"playOnAwake": False, "spatialBlend": 0}},
    ], [look], id="player", position=position, layer=PLAYER_LAYER, tag="Player")
