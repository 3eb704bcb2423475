// A .NET peer for the save file: compiled into an assembly named
// Assembly-CSharp so that the record carries the same library name as the
// game's saves. The binary formatter here is the reference writer and reader.
//
//   SaveDataPeer write FILE Coins RabitCoins ChickenCoins Stars currentLevelPanel
//                      Levelunlocked LastSelecteditemIndex LevelSkipCoinMultiplier
//                      STARS SHOP
//   SaveDataPeer read FILE
//
// STARS and SHOP are "null" for an absent list, "-" for an empty one, or
// comma-separated entries (0/1 for the flags). Lists are filled with Add, one
// entry at a time, as the game does. `read` prints one line per field, lists
// in the same notation.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class SaveData
{
    public int Coins;
    public int RabitCoins;
    public int ChickenCoins;
    public int Stars;
    public int currentLevelPanel;
    public int Levelunlocked;
    public int LastSelecteditemIndex;
    public int LevelSkipCoinMultiplier;
    public List<int> CurrentLevelStars;
    public List<bool> IsUnlocked_Shopitem;
}

public static class SaveDataPeer
{
    static List<int> ParseInts(string text)
    {
        if (text == "null") return null;
        var list = new List<int>();
        if (text == "-") return list;
        foreach (var part in text.Split(',')) list.Add(int.Parse(part));
        return list;
    }

    static List<bool> ParseFlags(string text)
    {
        if (text == "null") return null;
        var list = new List<bool>();
        if (text == "-") return list;
        foreach (var part in text.Split(',')) list.Add(part == "1");
        return list;
    }

    static string Show<T>(List<T> list, Func<T, string> show)
    {
        if (list == null) return "null";
        if (list.Count == 0) return "-";
        var parts = new string[list.Count];
        for (int i = 0; i < list.Count; i++) parts[i] = show(list[i]);
        return string.Join(",", parts);
    }

    static int Write(string[] args)
    {
        var data = new SaveData();
        data.Coins = int.Parse(args[2]);
        data.RabitCoins = int.Parse(args[3]);
        data.ChickenCoins = int.Parse(args[4]);
        data.Stars = int.Parse(args[5]);
        data.currentLevelPanel = int.Parse(args[6]);
        data.Levelunlocked = int.Parse(args[7]);
        data.LastSelecteditemIndex = int.Parse(args[8]);
        data.LevelSkipCoinMultiplier = int.Parse(args[9]);
        data.CurrentLevelStars = ParseInts(args[10]);
        data.IsUnlocked_Shopitem = ParseFlags(args[11]);
        using (var file = new FileStream(args[1], FileMode.Create, FileAccess.Write))
            new BinaryFormatter().Serialize(file, data);
        return 0;
    }

    static int Read(string[] args)
    {
        SaveData data;
        using (var file = new FileStream(args[1], FileMode.Open, FileAccess.Read))
            data = (SaveData)new BinaryFormatter().Deserialize(file);
        Console.WriteLine("Coins=" + data.Coins);
        Console.WriteLine("RabitCoins=" + data.RabitCoins);
        Console.WriteLine("ChickenCoins=" + data.ChickenCoins);
        Console.WriteLine("Stars=" + data.Stars);
        Console.WriteLine("currentLevelPanel=" + data.currentLevelPanel);
        Console.WriteLine("Levelunlocked=" + data.Levelunlocked);
        Console.WriteLine("LastSelecteditemIndex=" + data.LastSelecteditemIndex);
        Console.WriteLine("LevelSkipCoinMultiplier=" + data.LevelSkipCoinMultiplier);
        Console.WriteLine("CurrentLevelStars=" + Show(data.CurrentLevelStars, v => v.ToString()));
        Console.WriteLine("IsUnlocked_Shopitem=" + Show(data.IsUnlocked_Shopitem, v => v ? "1" : "0"));
        return 0;
    }

    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 12 && args[0] == "write") return Write(args);
            if (args.Length == 2 && args[0] == "read") return Read(args);
            Console.Error.WriteLine("usage: SaveDataPeer write FILE <8 numbers> STARS SHOP | read FILE");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }
}
