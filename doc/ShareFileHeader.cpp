/*
 * Sets the defaults a new header carries: the model name as the maker's brand and name and as the
 * machine type, plus fixed briefings, car fields and versions. Company fields not set here stay
 * empty, and m_nHeadData keeps its 94 from the class.
 */
#include "doc/ShareFileHeader.h"

#include "image/TextFields.h"

ShareFileHeader::ShareFileHeader() {
    m_strMaker[0] = g_strModelName;                // brand
    m_strMaker[1] = "Car audio signal processor";  // briefing, English
    m_strMaker[2] = "汽车音频处理器";              // briefing, Chinese
    m_strMaker[4] = g_strModelName;                // name
    m_strClient[4] = "Installer";
    m_strAndroidVersion = "1.0";
    m_strCarBrand = "Any";
    m_strCarType = "Any";
    m_strEffectBriefing = "Custom tuning";
    m_strGroupName = "Default";
    m_strIosVersion = "1.0";
    m_strJsonVersion = "1.0";
    m_strMachineType = std::string(g_strModelName);
    m_strMcuVersion = "2.00";
    m_strPcVersion = "2.02";
    m_strUserName = "User";
}
