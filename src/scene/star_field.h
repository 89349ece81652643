#pragma once
// Star fields: a cloud of coloured points compiled once into a display list
// and drawn in one to three passes, each turned a quarter and enlarged.
#include "scene/star.h"

class StarField {
 public:
  StarField() = default;
  virtual ~StarField() {}

  // Releases the list held, if any, and compiles a new one of count points.
  void build(int count);
  // Calls the list once per pass.
  void draw();
  // Deletes the list; listName becomes all bits set.
  void destroy();

  unsigned int listName = ~0u;  // all bits set: no list
  int passes = 2;
  int shape = 1;  // 1 cube shell, otherwise spherical shell
  float outerRadius = 2.0f;
  float innerRadius = 1.0f;
};

extern StarField ballField;
extern StarField cubeField;

// Gives both fields their shape and builds them, 500 stars a pass each:
// the sphere inside radius 1.9, then the cube shell between 1.9 and 2.
void buildStarFields();
