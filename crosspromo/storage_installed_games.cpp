#include "crosspromo/storage_installed_games.h"
