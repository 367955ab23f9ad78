/*
 * Turns text records of pen strokes into vertices and line segments for drawing characters. The
 * single instance is built on first use; its constructor sets up a fallback box and asks glyph()
 * for each code from 32 to 127, which parses the record and caches the result. Later lookups in
 * that range return the cached glyph and other codes get the box, so glyph() has an answer for any
 * code.
 */
#include "zscenerenderables/StrokeFont.h"

#include <string.h>

namespace ZScene {

namespace {

// Hershey records of the character codes 32 to 127 (public Roman simplex glyphs).
const char* const kRecords[96] = {
    "  699  1JZ",
    "  714  9MWRFRT RRYQZR[SZRY",
    "  717  6JZNFNM RVFVM",
    "  733 12G]RBKb RXBQb RKOYO RJUXU",
    "  719 27H\\PBP_ RTBT_ RYIWGTFPFMGKIKKLMMNOOUQWRXSYUYXWZT[P[MZKX",
    " 2271 32F^[FI[ RNFPHPJOLMMKMIKIIJGLFNFPGSHVHYG[F RWTUUTWTYV[X[ZZ[X[VYTWT",
    "  734 35E_\\O\\N[MZMYNXPVUTXRZP[L[JZIYHWHUISJRQNRMSKSIRGPFNGMIMKNNPQUXWZY[[[\\Z\\Y",
    "  731  8MWRHQGRFSGSIRKQL",
    "  721 11KYVBTDRGPKOPOTPYR]T`Vb",
    "  722 11KYNBPDRGTKUPUTTYR]P`Nb",
    " 2219  9JZRLRX RMOWU RWOMU",
    "  725  6E_RIR[ RIR[R",
    "  711  8NVSWRXQWRVSWSYQ[",
    "  724  3E_IR[R",
    "  710  6NVRVQWRXSWRV",
    "  720  3G][BIb",
    "  700 18H\\QFNGLJKOKRLWNZQ[S[VZXWYRYOXJVGSFQF",
    "  701  5H\\NJPISFS[",
    "  702 15H\\LKLJMHNGPFTFVGWHXJXLWNUQK[Y[",
    "  703 16H\\MFXFRNUNWOXPYSYUXXVZS[P[MZLYKW",
    "  704  7H\\UFKTZT RUFU[",
    "  705 18H\\WFMFLOMNPMSMVNXPYSYUXXVZS[P[MZLYKW",
    "  706 24H\\XIWGTFRFOGMJLOLTMXOZR[S[VZXXYUYTXQVOSNRNOOMQLT",
    "  707  6H\\YFO[ RKFYF",
    "  708 30H\\PFMGLILKMMONSOVPXRYTYWXYWZT[P[MZLYKWKTLRNPQOUNWMXKXIWGTFPF",
    "  709 24H\\XMWPURRSQSNRLPKMKLLINGQFRFUGWIXMXRWWUZR[P[MZLX",
    "  712 12NVROQPRQSPRO RRVQWRXSWRV",
    "  713 14NVROQPRQSPRO RSWRXQWRVSWSYQ[",
    " 2241  4F^ZIJRZ[",
    "  726  6E_IO[O RIU[U",
    " 2242  4F^JIZRJ[",
    "  715 21I[LKLJMHNGPFTFVGWHXJXLWNVORQRT RRYQZR[SZRY",
    // One glyph too long for a line: the parentheses say its two parts are one text.
    (" 2273 56D`VNULSKPKNLMMLPLSMUOVRVTUUS RPKNMMPMSNUOV RVKUSUUWVYV[T\\Q\\O[LZJXHVGSFPFMGKHIJHLGOGRHUIWKYMZP[S[VZXYYX "
     "RWKVSVUWV"),
    "  501  9I[RFJ[ RRFZ[ RMTWT",
    "  502 24H\\LFL[ RLFUFXGYHZJZLYNXOUP RLPUPXQYRZTZWYYXZU[L[",
    "  503 19G]YKXIVGTFPFNGLIKKJNJSKVLXNZP[T[VZXXYV",
    "  504 16H\\LFL[ RLFSFVGXIYKZNZSYVXXVZS[L[",
    "  505 12I[MFM[ RMFZF RMPUP RM[Z[",
    "  506  9JZNFN[ RNF[F RNPVP",
    "  507 23G]YKXIVGTFPFNGLIKKJNJSKVLXNZP[T[VZXXYVYS RTSYS",
    "  508  9G]KFK[ RYFY[ RKPYP",
    "  509  3NVRFR[",
    "  510 11JZVFVVUYTZR[P[NZMYLVLT",
    "  511  9H\\LFL[ RZFLT RQOZ[",
    "  512  6KYOFO[ RO[[[",
    "  513 12F^JFJ[ RJFR[ RZFR[ RZFZ[",
    "  514  9G]KFK[ RKFY[ RYFY[",
    "  515 22G]PFNGLIKKJNJSKVLXNZP[T[VZXXYVZSZNYKXIVGTFPF",
    "  516 14H\\LFL[ RLFUFXGYHZJZMYOXPUQLQ",
    "  517 25G]PFNGLIKKJNJSKVLXNZP[T[VZXXYVZSZNYKXIVGTFPF RSWY]",
    "  518 17H\\LFL[ RLFUFXGYHZJZLYNXOUPLP RSPZ[",
    "  519 21H\\YIWGTFPFMGKIKKLMMNOOUQWRXSYUYXWZT[P[MZKX",
    "  520  6JZRFR[ RKFYF",
    "  521 11G]KFKULXNZQ[S[VZXXYUYF",
    "  522  6I[JFR[ RZFR[",
    "  523 12F^HFM[ RRFM[ RRFW[ R\\FW[",
    "  524  6H\\KFY[ RYFK[",
    "  525  7I[JFRPR[ RZFRP",
    "  526  9H\\YFK[ RKFYF RK[Y[",
    " 2223 12KYOBOb RPBPb ROBVB RObVb",
    "  804  3KYKFY^",
    " 2224 12KYTBTb RUBUb RNBUB RNbUb",
    " 2262  6JZRDJR RRDZR",
    "  999  3I[Ib[b",
    "  730  8NVSKQMQORPSORNQO",
    "  601 18H\\WMW[ RWPUNSMPMNNLPKSKULXNZP[S[UZWX",
    "  602 18I[MFM[ RMPONQMTMVNXPYSYUXXVZT[Q[OZMX",
    "  603 15I[XPVNTMQMONMPLSLUMXOZQ[T[VZXX",
    "  604 18H\\WFW[ RWPUNSMPMNNLPKSKULXNZP[S[UZWX",
    "  605 18I[LSXSXQWOVNTMQMONMPLSLUMXOZQ[T[VZXX",
    "  606  9KYUFSFQGPJP[ RMMTM",
    "  607 23H\\WMW]V`UaSbPbNa RWPUNSMPMNNLPKSKULXNZP[S[UZWX",
    "  608 11H\\LFL[ RLQONQMTMVNWQW[",
    "  609  9NVQFRGSFREQF RRMR[",
    "  610 12MWRFSGTFSERF RSMS^RaPbNb",
    "  611  9JZNFN[ RXMNW RRSY[",
    "  612  3NVRFR[",
    "  613 19CaGMG[ RGQJNLMOMQNRQR[ RRQUNWMZM\\N]Q][",
    "  614 11H\\LML[ RLQONQMTMVNWQW[",
    "  615 18H\\PMNNLPKSKULXNZP[S[UZWXXUXSWPUNSMPM",
    "  616 18I[MMMb RMPONQMTMVNXPYSYUXXVZT[Q[OZMX",
    "  617 18H\\WMWb RWPUNSMPMNNLPKSKULXNZP[S[UZWX",
    "  618  9LXPMP[ RPSQPSNUMXM",
    "  619 18I[WPVNSMPMMNLPMROSTTVUWWWXVZS[P[MZLX",
    "  620  9KYPFPWQZS[U[ RMMTM",
    "  621 11H\\LMLWMZO[R[TZWW RWMW[",
    "  622  6JZLMR[ RXMR[",
    "  623 12G]JMN[ RRMN[ RRMV[ RZMV[",
    "  624  6I[LMW[ RWML[",
    "  625 10JZLMR[ RXMR[P_NaLbKb",
    "  626  9I[WML[ RLMWM RL[W[",
    " 2225 40KYTBRCQDPFPHQJRKSMSOQQ RRCQEQGRISJTLTNSPORSTTVTXSZR[Q]Q_Ra RQSSUSWRYQZP\\P^Q`RaTb",
    "  723  3NVRBRb",
    " 2226 40KYPBRCSDTFTHSJRKQMQOSQ RRCSESGRIQJPLPNQPURQTPVPXQZR[S]S_Ra RSSQUQWRYSZT\\T^S`RaPb",
    " 2246 24F^IUISJPLONOPPTSVTXTZS[Q RISJQLPNPPQTTVUXUZT[Q[O",
    "  718 35JZJFJ[K[KFLFL[M[MFNFN[O[OFPFP[Q[QFRFR[S[SFTFT[U[UFVFV[W[WFXFX[Y[YFZFZ[",
};

} // namespace

StrokeFont& StrokeFont::instance()
{
    // The language runs this construction once, even if several threads make the first call
    // together.
    static StrokeFont font;
    return font;
}

StrokeFont::StrokeFont()
{
    mFallback.x1 = mFallback.advance = 16.0f;
    // A closed box 12 wide and 22 high, reaching 2 below the baseline; the advance of 16 leaves 4
    // free after it.
    mFallback.vertices = {{0.0f, -2.0f}, {0.0f, 20.0f}, {12.0f, 20.0f}, {12.0f, -2.0f}};
    mFallback.segments = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    // Filling the cache here means later glyph() calls only read it.
    for (uint32_t code = 32; code < 128; ++code)
        glyph(code);
}

const StrokeFont::Glyph& StrokeFont::glyph(uint32_t code)
{
    // Keeps code - 32 within the 96 records: 32 gives 0 and 127 gives 95.
    if (code < 32 || code > 127)
        return mFallback;
    // Glyphs sit behind pointers and aren't replaced once built, so returned references last as
    // long as the font.
    if (!mGlyphs[code])
        mGlyphs[code] = std::make_unique<Glyph>(fromRecord(kRecords[code - 32]));
    return *mGlyphs[code];
}

StrokeFont::Glyph StrokeFont::fromRecord(const char* record)
{
    Glyph glyph;
    size_t length = strlen(record);
    // Too short to hold the bounds. The space record has exactly ten characters and passes, giving
    // an advance of 16 without strokes.
    if (length < 10)
        return glyph;
    float left = float(record[8] - 'R'), right = float(record[9] - 'R');
    glyph.advance = glyph.x1 = right - left;
    size_t vertexCount = 0, segmentCount = 0;
    bool penDown = false;
    // This pass counts with the same pen rules as the second, so the vectors are reserved at their
    // exact size.
    for (size_t i = 10; i + 1 < length; i += 2) {
        if (record[i] == ' ') {
            penDown = false;
            continue;
        }
        ++vertexCount;
        segmentCount += penDown;
        penDown = true;
    }
    glyph.vertices.reserve(vertexCount);
    glyph.segments.reserve(segmentCount);
    penDown = false;
    for (size_t i = 10; i + 1 < length; i += 2) {
        if (record[i] == ' ') {
            penDown = false;
            continue;
        }
        // Subtracting left puts the glyph's left bound at x 0; taking the letter from Z flips the
        // records' downward axis, so y grows upwards.
        glyph.vertices.push_back({float(record[i] - 'R') - left, float('Z' - record[i + 1])});
        uint16_t index = uint16_t(glyph.vertices.size() - 1);
        // Joins this point to the one before it; the first point after a lift starts a new stroke
        // without a segment.
        if (penDown)
            glyph.segments.push_back({uint16_t(index - 1), index});
        penDown = true;
    }
    return glyph;
}

} // namespace ZScene
