#include "art/artwork.h"
