/*
 * Defines the single program-wide settings record that the header declares.
 */
#include "config/settings.h"

Settings gSettings;
