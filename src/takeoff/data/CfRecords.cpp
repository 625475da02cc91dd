#include "takeoff/data/CfRecords.h"

namespace vorb {

CfLineRec ConvertLine136(const CfLineRecOld& old) {
  // The older line is the current one up to offset 119; its bytes 120 to
  // 135 are not carried, and the top-line range and the engine's text stay
  // empty.
  CfLineRec r;
  CopyBytes(old, 0, r, 0, 120);
  return r;
}

CfCoreLineRec ConvertCoreLine124(const CfCoreLineRecOld& old) {
  CfCoreLineRec r;
  CopyBytes(old, 0, r, 0, 124);
  return r;
}

CfUnderlayRec ConvertUnderlay112(const CfUnderlayRecOld& old) {
  // An older underlay used a core-line set of its own name.
  CfUnderlayRec r;
  CopyBytes(old, 0, r, 0, 76);
  CopyShortStr(r, 0, 63, r, 76);
  return r;
}

CfUnderlayMulRec DefaultUnderlayMul() {
  CfUnderlayMulRec m;
  m.SetI32(4, 1);
  return m;
}

CfNamedEntryRec NamedEntry(int32_t v0, const std::string& text) {
  CfNamedEntryRec e;
  e.SetI32(0, v0);
  e.SetText(text);
  return e;
}

}  // namespace vorb
