// Where a person's finger goes on the way from the first screen into level 1, on the phone
// held sideways (844x390 CSS pixels): the centre of each button as the game lays it out for
// that screen (its canvases scale with the screen's width, so these are not the 1280x720
// points scaled). Read off the game's own screenshots at that size.
export const at = {
  consentAccept: [497, 316],      // 同意, on the consent dialog
  loadingPlay: [502, 271],        // 开始游戏, on the loading panel
  menuPlay: [137, 157],           // 开始游戏, the main menu's first button
  advertClose: [421, 289],        // 关闭, on a full-screen advert (nothing to press there otherwise)
  gunGo: [757, 287],              // 出发, under the gun on show
  levelOne: [135, 188],           // the level map's first card
  chestTap: [421, 290],           // 点击！ on the tap-to-fill prompt
  levelStart: [421, 264],         // 开始, on the level's start dialog
  itemsClose: [421, 317],         // 继续, under the list of things to break
  // The touch layout in a level.
  stick: [101, 294],              // the movement stick's centre
  stickRadius: 60,
  fire: [763, 303],               // 开火
  reload: [670, 252],             // 换弹: a gun reloads only when asked
  look: [600, 150],               // open view: a drag here turns the player
};

// The menus, in order: each tap, then what the game must show before the next one.
export const menuRoute = [
  { name: 'the loading panel\'s play button', tap: at.loadingPlay, frames: 12 },
  { name: 'the main menu\'s play button', tap: at.menuPlay, frames: 12 },
  // The advert comes a second after the play button and offers its close button two seconds
  // later (of the game's clock): tapped again and again until well past that.
  ...Array.from({ length: 10 }, () => ({ name: 'an advert\'s close button', tap: at.advertClose, frames: 20 })),
  { name: 'the gun shop\'s go button', tap: at.gunGo, frames: 12 },
  { name: 'level 1 on the map', tap: at.levelOne, frames: 10 },
  // The tap-to-fill prompt stands before the level loads, and wants quick taps: tapped until
  // the level is there (it may come late, after an advert).
  { name: 'the tap-to-fill prompt', tap: at.chestTap, again: true, until: (s) => s.scene === 'Gameplay' },
];

// In the level, before play: the start dialog and the list of things to break each want their
// button. Tapped twice over, as a person tries again when a dialog was late; a tap where no
// dialog stands lands on the open view.
export const levelRoute = [
  { name: 'the start dialog', tap: at.levelStart, frames: 15 },
  { name: 'the list of things to break', tap: at.itemsClose, frames: 15 },
  { name: 'the start dialog', tap: at.levelStart, frames: 15 },
  { name: 'the list of things to break', tap: at.itemsClose, frames: 15 },
];
