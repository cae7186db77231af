// The combo meter of the play scene, which holds no nodes: the combo count,
// the combo power on a bar whose size is the combo level's `power`, the level
// it raises (better coins and catches) and the decay that empties the bar
// step by step until the combo is over. Its numbers stay encoded in memory
// like the player's (gex::codeInt).
#pragma once

class ComboMeter {
 public:
  /// Level 0, nothing counted, a bar of no size until the first reset reads the table.
  ComboMeter();

  /// Back to rest; the decay clock starts on level 0's step.
  void reset();
  /// The combo power becomes `p`. Below 1 the combo is over (reset). At or
  /// past the bar's size the level rises one and `p` is kept whole (the bar
  /// is the next level's); at the top level the power stops at the bar's size.
  void setPower(int p);
  void setNum(int n) { _comboNum = code(n); }
  /// Marks the combo as running (decay applies from now on).
  void start() { _isCombo = true; }

  /// The decay clock, once a frame while the combo runs: true when a step is
  /// due, which restarts the clock on the current level's step.
  bool tick(float dt);
  /// The power after one decay step: a `combo_num` thousandth of the bar taken away.
  int decayed() const;

  int level() const { return code(_comboLv); }
  int num() const { return code(_comboNum); }
  int power() const { return code(_comboPower); }
  /// The bar's size: `power` of the level the bar belongs to.
  int top() const { return _top; }
  bool running() const { return _isCombo; }
  float time() const { return _comboTime; }

 private:
  static int code(int v);

  int _comboLv;     ///< encoded
  int _comboNum;    ///< encoded
  int _comboPower;  ///< encoded
  bool _isCombo = false;
  float _comboTime = 0.f;  ///< seconds to the next decay step
  int _top = 0;
};
