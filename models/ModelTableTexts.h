#pragma once
// The operator texts of the model code tables, the automatic model change and the two
// model-code dialogs, both languages, exactly as the station has always shown them.
#include "core/Texts.h"

namespace orvane::model_texts {

// A table file that cannot be opened (English only, with the file name).
inline constexpr const char* kTableNotFound = "[Error]: Not Found %s File";

// Automatic model change (log lines and boxes).
inline constexpr BiText kPoNotFound{
    "[자동모델변경] <po_model.dat> file에서 PO(%s)를 찾을수 없음... ERROR !!!",
    "[AutoModelChange] Can't find PO(%s) in <po_model.dat> file... ERROR !!!"};
// The P/O line ends before the serial range: the factory's range file is out of date.
inline constexpr const char* kPbdNotUpdated =
    "<mesddc.pbd> file Not Update...\r\nPlease update this file to ...\\Orvane\\TolvaFtp\\";
// The date columns of a P/O line do not hold a date (P/O, then the eight characters): the
// production date stays as it was.
inline constexpr BiText kPoDateInvalid{
    "[자동모델변경] PO(%s)의 생산일자(%s)가 날짜가 아님... 생산일자를 바꾸지 않음",
    "[AutoModelChange] PO(%s): the production date (%s) is not a date... the station's date is "
    "kept"};
// Followed directly by kModelNotFoundTail.
inline constexpr BiText kModelNotFound{"[자동모델변경] 모델(%s:%s)을 찾을수 없음.",
                                       "[AutoModelChange] Can't find Model(%s:%s)"};
inline constexpr const char* kModelNotFoundTail = "in <ddc_modelcode.txt> file... ERROR !!!";
inline constexpr BiText kModelNotRegistered{
    "[자동모델변경] ZELMOS에 등록되어 있지 않은 모델입니다.",
    "[AutoModelChange] Not Register the model in ZELMOS"};

inline constexpr BiText kDuplicateAnalog{
    "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Analog로 중복 지정되어 있음... "
    "ERROR !!!",
    "[AutoModelChange] Find Duplicate Analog file in <Isdigitalfile.txt> file.... ERROR !!!"};
inline constexpr BiText kDuplicateDigital{
    "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 Digital로 중복 지정되어 있음... "
    "ERROR !!!",
    "[AutoModelChange] Find Duplicate Digital file in <Isdigitalfile.txt> file.... ERROR !!!"};
inline constexpr BiText kDuplicateDvi{
    "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 DVI로 중복 지정되어 있음... "
    "ERROR !!!",
    "[AutoModelChange] Find Duplicate DVI file in <Isdigitalfile.txt> file.... ERROR !!!"};
inline constexpr BiText kDuplicateHdmi{
    "[자동모델변경] <Isdigitalfile.txt> file에서 2개의 파일이 HDMI로 중복 지정되어 있음... "
    "ERROR !!!",
    "[AutoModelChange] Find Duplicate HDMI file in <Isdigitalfile.txt> file.... ERROR !!!"};

// The 2-port jig cannot take a model's third file; the name follows, then ")".
inline constexpr BiText kThirdFileAt2Port{
    "현재 DDC Interface 설정 : ZAR-2055(2-Port)\n\n3번째 File 열기 실패 (",
    "Current DDC Interface Type : VED-2055(2-Port)\n\nCan NOT load 3'rd file ("};

// The name of the file follows.
inline constexpr BiText kLoadFileError{"[파일 열기 실패] File을 찾을 수 없음: ",
                                       "[Load File Error] Can Not Open File : "};

// P/O, model code, names 1, 2, 3.
inline constexpr BiText kChangeComplete{"[자동모델변경] 완료 !!! (%s : %s : %s,%s,%s)",
                                        "[AutoModelChange] Compleate !!! (%s : %s : %s,%s,%s)"};

// "Load File... by Modelcode": model code and the three port names.
inline constexpr BiText kByModelCodeComplete{"[자동모델변경] 완료 !!! ( %s : %s,%s,%s)",
                                             "[AutoModelChange] Compleate !!! ( %s : %s,%s,%s)"};
inline constexpr BiText kModelCodeFileMissing{"DDC_ModelCode.txt 화일을 찾을 수 없습니다.",
                                              "Can't NOT found file DDC_ModeCode.txt"};
// A model code list cut at its limit (line count, then the last line listed).
inline constexpr BiText kModelCodeListCut{
    "[경고] ddc_modelcode.txt 파일이 %zu 줄을 넘음: %zu 번째 줄 이후는 목록에 없음",
    "[Warning] ddc_modelcode.txt has more than %zu lines: the lines after line %zu are not "
    "listed"};

// "Select Model Code ...": the row that is always last, and the chosen code when none is.
inline constexpr const char* kNotRegistered = "Not Registered";

}  // namespace orvane::model_texts
