# Nouns that end in a consonant and y, which becomes ies in the plural
# (city, cities). The stems are written in full; the ending changes the y.
army
baby
berry
body
cherry
city
country
diary
enemy
family
fly
hobby
lady
library
memory
party
penny
puppy
story
university
