// The content generators over the runtime alone.
#include "content/art/art_catalog.h"

int main() { return sh::art::ArtCatalog::kinds().empty() ? 1 : 0; }
