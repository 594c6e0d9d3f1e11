#pragma once

class GameObject;

// Turns the field's player figure to face right, as a new game starts.
void facePlayerRight(GameObject& player);
