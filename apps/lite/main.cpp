// pomkins-lite: the Lite edition, reading its asset folder beside the executable.
#include "LiteEdition.h"

int main() { return story::runEdition(story::liteEdition()); }
