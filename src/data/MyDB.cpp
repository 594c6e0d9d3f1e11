/*
 * Defines the one shared player state that saving and loading use.
 */
#include "data/MyDB.h"

MyDBState myDB;
