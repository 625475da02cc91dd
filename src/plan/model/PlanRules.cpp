#include "plan/model/PlanRules.h"

#include "common/Files.h"
#include "common/UserIO.h"

namespace vorb {

MashiRules& ProgramMashiRules() {
  static MashiRules rules{FreshMashiBasis(), DefaultSlitTypes(), FreshSlitShiyoTable()};
  return rules;
}

int32_t& MashiBasisPage() {
  static int32_t page = 0;
  return page;
}

namespace {

// Reads name from the work folder, else from the shared one, through read;
// a problem is shown. False when neither folder has the file.
template <class T, class Read>
bool ReadEither(const std::filesystem::path& work, const std::filesystem::path& share, const char* name, T& out,
                Read read) {
  for (const auto& folder : {work, share}) {
    const auto file = FindNoCase(folder, name);
    if (!file) continue;
    std::string problem;
    bool read_ok = false;
    try {
      read_ok = read(*file, out, problem);
    } catch (const FileError& e) {
      problem = e.what();
    }
    if (!problem.empty()) ShowWarning(problem);
    if (read_ok) return true;
  }
  return false;
}

}  // namespace

std::string LoadMashiRules(MashiRules& rules, const std::filesystem::path& work, const std::filesystem::path& share) {
  // The rule and the slit specifications are read from the work folder
  // when it holds them and then left as they are; otherwise the shared
  // copy (or the defaults) becomes the project's own.
  const bool workBasis = FindNoCase(work, kMashiBasisFile).has_value();
  const bool workShiyo = FindNoCase(work, kSlitShiyoFile).has_value();
  std::string failed;
  rules.Basis = FreshMashiBasis();
  ReadEither(work, share, kMashiBasisFile, rules.Basis, ReadMashiBasisFile);
  if (!workBasis) failed = WriteRuleFile(work, kMashiBasisFile, MashiBasisFileBytes(rules.Basis));

  rules.SlitTypes.clear();
  ReadEither(work, share, kSlitTypeFile, rules.SlitTypes, ReadSlitTypeFile);
  if (rules.SlitTypes.empty()) rules.SlitTypes = DefaultSlitTypes();
  if (failed.empty()) failed = WriteRuleFile(work, kSlitTypeFile, SlitTypeFileBytes(rules.SlitTypes));

  rules.Shiyo = FreshSlitShiyoTable();
  ReadEither(work, share, kSlitShiyoFile, rules.Shiyo, ReadSlitShiyoFile);
  if (failed.empty() && !workShiyo) failed = WriteRuleFile(work, kSlitShiyoFile, SlitShiyoFileBytes(rules.Shiyo));
  return failed;
}

}  // namespace vorb
