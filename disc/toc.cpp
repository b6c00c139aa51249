#include "disc/toc.h"

Toc gToc;
