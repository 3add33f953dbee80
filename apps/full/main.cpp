// pomkins: the full edition, reading its asset folder beside the executable.
#include "FullEdition.h"

int main() { return story::runEdition(story::fullEdition()); }
