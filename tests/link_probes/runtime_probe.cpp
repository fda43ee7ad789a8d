// The runtime over its libraries alone: it never needs the game's code, the kit's or the
// generated content's.
#include "platform/engine/reflection.h"

int main() { return sh::TypeRegistry::find("Rigidbody") ? 0 : 1; }
