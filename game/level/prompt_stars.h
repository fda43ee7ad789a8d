#pragma once
// The stars on the tap-to-fill prompt's chest: the level results show there what the level
// gave, on the one prompt the whole run shares.
namespace sh {

// Shows the first `count` of the chest's stars and hides the rest; a count below 0 shows none.
// Does nothing while no prompt has been loaded.
void showPromptStars(int count);

// The chest as its template has it, every star shown: the level leaves the shared prompt the
// way it found it for the other screens that show it.
inline void restorePromptStars() { showPromptStars(3); }

} // namespace sh
