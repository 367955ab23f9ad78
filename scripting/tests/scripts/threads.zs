// Script threads: started with arguments, waited for, listed, read and written
// through their frames' variables; members on a value that holds no thread.
import Thread;

int counter = 0;

int count(int times, int step)
{
    int total = 0;
    for (int i = 0; i < times; i++)
        total += step;
    return total;
}

int pause(float seconds)
{
    int marker = 5;
    sleep(seconds);
    return marker;
}

int main()
{
    write(sprintf("%O\n", this_thread()));
    Thread.Thread first = Thread.Thread(count, 100, 2);
    Thread.Thread second = Thread.Thread(count, 50, 1);
    write(sprintf("%O %O %d\n", first, !first, first->id_number > 0));
    write(sprintf("%O %O\n", first->wait(), second->wait()));
    write(sprintf("%O\n", first->status));

    Thread.Thread sleeper = Thread.Thread(pause, 0.05);
    sleep(0.01);
    write(sprintf("%O %O\n", sleeper["marker"], sleeper["missing"]));
    sleeper["marker"] = 9;
    write(sprintf("%O\n", sleeper->wait()));

    function anonymous = lambda() { counter = -1; };
    Thread.Thread unnamed = Thread.Thread(anonymous);
    write(sprintf("%O\n", unnamed));
    unnamed->wait();
    write(sprintf("%O\n", counter));

    Thread.Thread napper = Thread.Thread(pause, 0.02);
    array(Thread.Thread) threads = all_threads();
    int listed = 0;
    int main_listed = 0;
    for (int i = 0; i < sizeof(threads); i++) {
        if (threads[i]->id_number == napper->id_number)
            listed++;
        if (sprintf("%O", threads[i]) == "main")
            main_listed++;
    }
    write(sprintf("%d %d\n", listed, main_listed));
    napper->wait();

    mixed maker = Thread.Thread;
    mixed none = maker();
    write(sprintf("%O\n", none));
    write(sprintf("%O\n", maker->wait()));
    mixed id = maker->id_number;
    write(sprintf("%O\n", maker->status));
    maker(5);
    return 0;
}
