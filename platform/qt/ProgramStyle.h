#pragma once

#include <QColor>
#include <QFont>

// "Arial" at a GDI cell height in pixels (ascent + descent, the height the
// layouts give) and a GDI weight (400 normal, 700 bold, up to 1000). Drawn
// with Liberation Sans, which has Arial's metrics; Chinese characters fall back
// to WenQuanYi Micro Hei. The size is in pixels, so it does not follow the
// screen's DPI.
QFont ArialFont(int cellHeight, int weight = 400);

// The shared fonts, created by CreateProgramFonts() at start-up (after the
// application object exists).
extern QFont g_fontText16;   // 16, normal
extern QFont g_fontHuge108;  // 108, normal
extern QFont g_fontText14;   // 14, normal
extern QFont g_fontText12;   // 12, normal
extern QFont g_fontText15;   // 15, normal
extern QFont g_fontBold16;   // 16, bold
extern QFont g_fontBold24;   // 24, bold
extern QFont g_fontList16;   // 16, normal
extern QFont g_fontHeavy16;  // 16, heaviest
void CreateProgramFonts();

// The dialog background.
inline const QColor g_brushDialog{0xE3, 0xE4, 0xEE};

// Curve colours (red, green, blue, alpha).
inline const QColor g_clrEffect{255, 0, 0, 220};
inline const QColor g_clrMic[2] = {{255, 128, 51}, {204, 153, 51}};
inline const QColor g_clrMusic[7] = {{0, 255, 255},   {223, 18, 123}, {2, 123, 192}, {255, 255, 0},
                                     {255, 102, 102}, {153, 0, 153},  {153, 255, 0}};
inline const QColor g_clrOutput[12] = {{255, 0, 0},    {0, 192, 0},       {128, 128, 192},
                                       {255, 64, 255}, {0, 192, 192},     {192, 168, 0},
                                       {125, 128, 0},  {0, 0, 255},       {125, 128, 0},
                                       {0, 0, 255},    {50, 0, 255, 150}, {0, 50, 255, 100}};
// The current output's curve (2 px) and the outline of the shown curves (3 px).
inline const QColor g_clrCurrentCurve{58, 130, 255};
inline const QColor g_clrCurveOutline{100, 100, 100};
