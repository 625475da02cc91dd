/*
 * Loads, saves and refreshes the totals window's state, all of it held in one TFiniShukeiData.
 * LoadShukei reads the results, the work types, the two favourites lists from the share folder and
 * the ranges, then leaves an empty sheet. SaveShukeiOnClose writes the favourites and the ranges
 * back. RefreshShukeiView first carries back edits of a work-type sheet that was built in order 0
 * and then calls ResetWorkingCopy. It then dispatches on d.Set.View to one sheet builder and
 * records the view actually built, which the next refresh uses to decide whether write-back
 * applies.
 */
#include "takeoff/totals/ShukeiRefresh.h"

#include "common/Files.h"
#include "common/UserIO.h"
#include "finishes/FiniRecordFiles.h"
#include "takeoff/totals/ShukeiCheck.h"
#include "takeoff/totals/ShukeiSheets.h"
#include "takeoff/totals/ShukeiWriteBack.h"

namespace vorb {

namespace {

constexpr const char* kFavouriteNamesFile = "ComplexformulaHPName.vrb";
constexpr const char* kFavouriteAddressesFile = "ComplexformulaHPAddress.vrb";

// Leaves one fixed header row and column with the single body cell selected. It also clears both
// row maps, so no later write-back or label stripping refers to rows that are gone.
void EmptySheet(TFiniShukeiData& d) {
  d.Sheet.Reset(2, 2);
  d.Sheet.FixedRows = 1;
  d.Sheet.FixedCols = 1;
  d.Sheet.Col = d.Sheet.Row = 1;
  d.ShukeiRowMap.clear();
  d.ShukeiPrefixedRows.clear();
}

}  // namespace

void LoadShukei(TFiniShukeiData& d) {
  LoadShukeiResults(d);
  LoadShukeiKouji(d);
  // Each list is cleared first, so a missing file or a failed read leaves it empty instead of
  // holding old entries. A FileError is shown, and loading goes on with the next list.
  for (auto [list, name] : {std::pair{&d.FavouriteNames, kFavouriteNamesFile},
                             std::pair{&d.FavouriteAddresses, kFavouriteAddressesFile}}) {
    list->clear();
    if (auto file = FindNoCase(d.ShareFolder, name)) {
      try {
        *list = ReadRawRecordFile<CfNamedEntryRec>(*file).value_or(std::vector<CfNamedEntryRec>{});
      } catch (const FileError& e) {
        ShowError(e.what());
      }
    }
  }
  LoadPermissibleRanges(d);
  EmptySheet(d);
}

void SaveShukeiOnClose(const TFiniShukeiData& d) {
  WriteFileAtomic(ResolveNoCase(d.ShareFolder, kFavouriteNamesFile), EncodeRawRecords(d.FavouriteNames));
  WriteFileAtomic(ResolveNoCase(d.ShareFolder, kFavouriteAddressesFile), EncodeRawRecords(d.FavouriteAddresses));
  SavePermissibleRanges(d);
}

bool RefreshShukeiView(TFiniShukeiData& d, const std::array<std::string, 5>& ranges) {
  // A refused work type leaves everything as shown, the sheet's edits too.
  if (!WorkTypeChoiceHasResults(d.Set)) {
    ShowMessage("指定された工種の材料は存在しません。");
    return false;
  }
  // Write-back runs only when the sheet shown was the work-type view built in order 0. A price
  // cell that is no number stops the refresh here, before ResetWorkingCopy touches anything.
  if (d.Set.ViewShown == kViewKouji && d.SheetOrder == 0 && !CompareFiniFinalToOrg(d)) return false;
  ResetWorkingCopy(d);
  d.CostShown = false;
  int view = d.Set.View;
  switch (view) {
    case kViewKouji:
      if (ShowKoujiSheet(d, kViewKouji))
        SetUnitPriceIfRegistered(d, kViewKouji);
      else
        EmptySheet(d);
      break;
    case kViewRoomsAcross:
      if (!ShowRoomSheetAcross(d)) EmptySheet(d);
      break;
    case kViewRoomsDown: ShowRoomSheetVertical(d); break;
    case kViewTypes:
      ShowTypeSheet(d);
      SetUnitPriceIfRegistered(d, kViewTypes);
      break;
    case kViewCheck:
      if (!(d.TotalFloorArea > 0)) {
        ShowMessage("【物件概要】で延床面積を入力してください。");
        // The negated test also catches a NaN area. Falling back to kViewNone means no cost
        // summary is built and ViewShown records no view.
        d.Set.View = view = kViewNone;
        EmptySheet(d);
      } else {
        ShowCheckSheet(d, ranges);
      }
      break;
    case kViewRaw: ShowRawDataSheet(d); break;
    case kViewRule: break;
    default: EmptySheet(d); break;
  }
  // The check view gets only the cost summary's header, while views 1 and 4 get their subtotals
  // summed.
  if (view == kViewKouji || view == kViewTypes || view == kViewCheck) DisplayCostSumInEachConst(d, view);
  // Only a work-type sheet that was built carries edits back next time.
  d.Set.ViewShown = view == kViewKouji && d.ShukeiRowMap.empty() ? kViewNone : view;
  return true;
}

}  // namespace vorb
