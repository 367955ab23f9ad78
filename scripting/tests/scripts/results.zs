// Result codes and the error state of the running task, random numbers, and the
// program of symbols.
int main()
{
    write(sprintf("%O %O %O\n", ZUtils.succeeded(0), ZUtils.succeeded(1), ZUtils.succeeded(-1)));
    write(sprintf("%O %O %O\n", ZUtils.failed(0), ZUtils.failed(1), ZUtils.failed(-1)));
    ZUtils.clearError();
    write(sprintf("%O\n", ZUtils.lastError()));
    ZUtils.setErrorSuppressed(-2147483645);
    write(sprintf("%x\n", ZUtils.raiseError(-2147483645)));
    ZUtils.clearErrorSuppressed(-2147483645);
    write(sprintf("%x\n", ZUtils.lastError()));
    ZUtils.clearError();
    write(sprintf("%O\n", ZUtils.lastError()));
    write(ZUtils.resultToString(-2147483648) + "\n");
    write(ZUtils.resultToString(0x7654) + "\n");
    int r = ZUtils.random32();
    write(sprintf("%O\n", intp(r)));
    write(sprintf("%O\n", ZUtils.Symbol == symbol));
    return 0;
}
